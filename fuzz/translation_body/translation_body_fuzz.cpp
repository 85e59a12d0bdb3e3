// A downloaded translation body: the UTF-8 check must agree with an independent one written from
// the table of well-formed byte sequences, and the body is accepted exactly when it is small
// enough, valid, not markup, has no line past the bound and as many non-empty lines as the surah
// has ayahs.
// Input: byte 0 is the ayah count, bytes 1-2 the size cap (little endian), the rest the body.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "download/translation_body.h"

namespace {

// One row per lead byte range: the range its second byte must lie in and how many bytes follow.
// Third and fourth bytes are always 80..BF.
struct Sequence {
  uint8_t leadLow, leadHigh, secondLow, secondHigh;
  int trailing;
};
constexpr Sequence kSequences[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 1}, {0xE0, 0xE0, 0xA0, 0xBF, 2}, {0xE1, 0xEC, 0x80, 0xBF, 2}, {0xED, 0xED, 0x80, 0x9F, 2},
    {0xEE, 0xEF, 0x80, 0xBF, 2}, {0xF0, 0xF0, 0x90, 0xBF, 3}, {0xF1, 0xF3, 0x80, 0xBF, 3}, {0xF4, 0xF4, 0x80, 0x8F, 3},
};

bool wellFormed(const uint8_t* s, std::size_t size) {
  std::size_t i = 0;
  while (i < size) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    const Sequence* row = nullptr;
    for (const Sequence& r : kSequences)
      if (s[i] >= r.leadLow && s[i] <= r.leadHigh) row = &r;
    if (!row || size - i <= std::size_t(row->trailing)) return false;
    if (s[i + 1] < row->secondLow || s[i + 1] > row->secondHigh) return false;
    for (int k = 2; k <= row->trailing; ++k)
      if (s[i + k] < 0x80 || s[i + k] > 0xBF) return false;
    i += row->trailing + 1;
  }
  return true;
}

// Lines between '\n's that hold anything besides '\r'.
int nonEmptyLines(const std::string& body) {
  int count = 0;
  std::size_t start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find('\n', start);
    if (end == std::string::npos) end = body.size();
    if (body.substr(start, end - start).find_first_not_of('\r') != std::string::npos) ++count;
    start = end + 1;
  }
  return count;
}

// The bytes of the longest line, '\r' included.
std::size_t longestLine(const std::string& body) {
  std::size_t longest = 0, start = 0;
  while (start <= body.size()) {
    std::size_t end = body.find('\n', start);
    if (end == std::string::npos) end = body.size();
    longest = std::max(longest, end - start);
    start = end + 1;
  }
  return longest;
}

// A markup page: its first character after a byte order mark and white space is '<'.
bool startsWithMarkup(const std::string& body) {
  const std::size_t from = body.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  const std::size_t first = body.find_first_not_of(" \t\r\n", from);
  return first != std::string::npos && body[first] == '<';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int ayahCount = data[0];
  const std::size_t maxBytes = data[1] | (std::size_t(data[2]) << 8);
  const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);
  const std::vector<char> body(text.begin(), text.end());

  const bool valid = isValidUtf8(body.data(), body.size());
  if (valid != wellFormed(reinterpret_cast<const uint8_t*>(text.data()), text.size())) std::abort();

  const std::string reason = rejectTranslationBody(body, ayahCount, maxBytes);
  const bool acceptable = body.size() <= maxBytes && valid && !startsWithMarkup(text) &&
                          longestLine(text) <= kMaxTranslationLineBytes && nonEmptyLines(text) >= ayahCount;
  if (reason.empty() != acceptable) std::abort();
  if (body.size() > maxBytes && reason.rfind("larger than", 0) != 0) std::abort();
  if (body.size() <= maxBytes && !valid && reason != "not valid UTF-8") std::abort();
  return 0;
}
