#include "unicode_text.h"

#include "utf8.h"

#include <cstdio>

namespace glyphs {

std::u32string decodeUtf8(std::string_view text) { return utf8::decode(text); }

std::string encodeUtf8(std::u32string_view text) { return utf8::encode(text); }

std::string codePointList(std::u32string_view text) {
  std::string out;
  char buffer[16];
  for (char32_t c : text) {
    std::snprintf(buffer, sizeof buffer, "%sU+%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}

bool isCombiningMark(char32_t c) {
  return (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) ||
         c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED) || (c >= 0x08D3 && c <= 0x08FF);
}

}  // namespace glyphs
