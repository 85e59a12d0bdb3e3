// Shapes one word with HarfBuzz and says which code points each glyph stands for.
#pragma once

#include <string>
#include <vector>

#include "display_word.h"
#include "font_face.h"

namespace glyphs {

struct ShapedGlyph {
  unsigned fontGlyph = 0;
  bool mark = false;
  std::u32string codePoints;   // the code points this glyph writes (empty for a glyph that only
                               // completes another one's code point)
  std::vector<int> wordIndex;  // indices into the word's text that decide its tajweed type
  double x = 0;                // origin in pixels from the word's right end (negative: leftward)
  double y = 0;                // origin in pixels above the baseline
  double advance = 0;          // in pixels
  double offsetX = 0;          // how far GPOS moved it off its pen position, in pixels
  double offsetY = 0;          // (already in x and y)
};

// The HarfBuzz features the generator and the fidelity reference both shape with: no
// kerning, so that every letter advances by its own width and nothing else moves it.
extern const char* const kShapingFeatures;

// Glyphs in reading order: each base glyph followed by the marks that sit on it.
std::vector<ShapedGlyph> shapeWord(const FontFace& font, const std::u32string& word);

// Shapes the word's display text; each glyph's code points and word indices are then those of
// the source word that its display code points stand for (a sign the source leaves out writes
// none and takes the type of the letter it sits on). Such a sign has no place of its own among
// the font's marks: where it covers another mark of its letter, the later of the two in the
// display text is set above the other, two pixels clear (the sukun above the small meem of
// iqlab, the small seen above the sukun of a madd letter). Marks that the font stacks only touch.
std::vector<ShapedGlyph> shapeDisplayWord(const FontFace& font, const DisplayWord& word);

}  // namespace glyphs
