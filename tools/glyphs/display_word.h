// A word as one glyph set draws it, and what each of its code points stands for in the source.
#pragma once

#include <compare>
#include <string>
#include <vector>

#include "quran_source.h"

namespace glyphs {

// A word as one glyph set draws it: the code points for the font, and for each of them what it
// stands for in the source word, so that its glyphs still decode to the source text.
struct DisplayWord {
  std::u32string text;
  // Per code point of text: the code points of the source word it writes, in order (empty for a
  // sign that the source leaves out), and the indices into the source word whose tajweed type
  // it takes.
  std::vector<std::u32string> writes;
  std::vector<std::vector<int>> typeIndex;
  auto operator<=>(const DisplayWord&) const = default;
};

// The word as the source writes it (the Madinah set).
DisplayWord plainWord(const SourceWord& word);

}  // namespace glyphs
