#include "word_signs.h"

namespace glyphs {

const std::vector<WordSign>& wordSigns() {
  static const std::vector<WordSign> signs = {
      {0x08DD, 0x06DC, U"\u0633\u0643\u062A\u0629", "uni08DD"},
  };
  return signs;
}

const WordSign* findWordSign(char32_t codePoint) {
  for (const WordSign& sign : wordSigns()) {
    if (sign.codePoint == codePoint) return &sign;
  }
  return nullptr;
}

}  // namespace glyphs
