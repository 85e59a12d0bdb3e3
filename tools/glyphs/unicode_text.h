// UTF-8 <-> code points, and the names the tools print for code points.
#pragma once

#include <string>
#include <string_view>

namespace glyphs {

// Decodes UTF-8; malformed bytes become U+FFFD so that a bad input shows up in the output.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);

// "U+0644 U+064E" for dumps and messages.
std::string codePointList(std::u32string_view text);

// True for the Unicode nonspacing marks that occur in the Quran text (general category Mn).
bool isCombiningMark(char32_t c);

}  // namespace glyphs
