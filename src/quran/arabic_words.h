#pragma once
// The words of an ayah's Arabic text, as the glyph files hold them: separated by spaces, the sign
// of prostration a word of its own, the rub el hizb closing one. Word k of the text is word k of
// the ayah's glyphs, so that a place in the text can be found on the drawn ayah.
#include <cstddef>
#include <string_view>
#include <vector>

struct ByteRange {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const ByteRange&) const = default;
};

// The byte range of every word of `text`, in reading order.
std::vector<ByteRange> arabicWords(std::string_view text);

// The words (indices into `words`) that share a byte with any of `ranges`, in order.
std::vector<int> wordsTouched(const std::vector<ByteRange>& words, const std::vector<ByteRange>& ranges);
