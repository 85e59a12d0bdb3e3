#include "charset.h"

namespace fonts {

namespace {
struct Range {
  char32_t first, last;
};

constexpr Range kRanges[] = {
    {0x0020, 0x007E},  // Basic Latin
    {0x00A0, 0x00FF},  // Latin-1 Supplement
    {0x0100, 0x017F},  // Latin Extended-A
    {0x0180, 0x024F},  // Latin Extended-B
    {0x0250, 0x02AF},  // IPA Extensions (ə, ɛ of some Latin alphabets)
    {0x02B0, 0x02FF},  // Spacing Modifier Letters
    {0x0300, 0x036F},  // Combining Diacritical Marks
    {0x1E00, 0x1EFF},  // Latin Extended Additional
    {0x200B, 0x200D},  // zero-width space and joiners (drawn as nothing)
    {0x2010, 0x2027},  // dashes, quotes, bullet, ellipsis
    {0x2030, 0x203A},  // per mille, primes, angle quotes
    {0x2060, 0x2060},  // word joiner (drawn as nothing)
    {0x20AC, 0x20AC},  // euro sign
    {0x2122, 0x2122},  // trade mark sign
    {0xFEFF, 0xFEFF},  // zero-width no-break space (drawn as nothing)
};
}  // namespace

std::vector<char32_t> defaultCharset() {
  std::vector<char32_t> out;
  for (const Range& r : kRanges)
    for (char32_t c = r.first; c <= r.last; ++c) out.push_back(c);
  return out;
}

}  // namespace fonts
