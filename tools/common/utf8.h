#pragma once
// UTF-8 to code points and back, for the generators that walk the Quran text letter by letter.
#include <string>
#include <string_view>

namespace utf8 {

// A malformed or cut-off sequence becomes U+FFFD and decoding goes on with the next byte.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);
void append(std::string& out, char32_t c);

}  // namespace utf8
