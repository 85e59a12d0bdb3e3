#pragma once
// The characters every generated bitmap font offers.
#include <vector>

namespace fonts {

// Sorted code points: Basic Latin, Latin-1 Supplement, Latin Extended-A and -B, IPA, spacing
// modifier letters (ʻ ʼ), combining diacritics, Latin Extended Additional (the letters with
// dots below and above of Arabic transliteration), general punctuation and a few symbols.
std::vector<char32_t> defaultCharset();

}  // namespace fonts
