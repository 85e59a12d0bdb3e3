// Signs that a mushaf writes as a short word in small letters, for which the font has no glyph.
// The font's own letters draw them, at a fraction of the text size, where the font would set
// the mark they take the place of.
#pragma once

#include <string>
#include <vector>

namespace glyphs {

struct WordSign {
  char32_t codePoint;    // the Unicode character of the sign, used in display text
  char32_t placeholder;  // the font's mark that HarfBuzz sets in its place
  std::u32string text;   // the word it is drawn as
  const char* glyphName;
};

// The share of the text size at which a sign's letters are drawn: 18 px per em in the 44 px
// atlas, exactly twice that in the 2x one.
inline constexpr double kWordSignScale = 18.0 / 44;

// The Indonesian standard mushaf writes the saktah, a short stop without breath, as the word
// سكتة above the gap after the word where the reader stops (U+08DD ARABIC SMALL HIGH WORD
// SAKTA); the Madinah mushaf as a small high seen on the word's last letter (U+06DC).
const std::vector<WordSign>& wordSigns();

// The sign written with this code point, or null.
const WordSign* findWordSign(char32_t codePoint);

}  // namespace glyphs
