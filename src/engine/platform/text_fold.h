#pragma once
// Text as matching compares it, one code point at a time (GLib's Unicode tables): case folded,
// with its accents and every other combining mark taken off. Search uses it so that "sulaiman"
// finds "Sulaimān" and "ELIF" finds "elif".
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The code points `c` folds to: "Á" → "a", "ß" → "ss", "أ" → "ا" (the alif without its hamza),
// a combining mark (general category Mn) → nothing; any other code point → itself, case folded.
std::u32string foldForMatching(char32_t c);

// Decodes the UTF-8 code point at `pos` into `c` and moves `pos` past it; an invalid or cut-off
// sequence gives U+FFFD and moves one byte. False at the end of `text`.
bool nextCodePoint(std::string_view text, std::size_t& pos, char32_t& c);

}  // namespace engine
