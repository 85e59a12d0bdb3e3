#include "download/translation_body.h"

#include <cstdint>

bool isValidUtf8(const char* data, std::size_t size) {
  const auto* s = reinterpret_cast<const uint8_t*>(data);
  std::size_t i = 0;
  while (i < size) {
    const uint8_t c = s[i];
    std::size_t extra;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    }
    // The lead byte gives the number of continuation bytes and the top bits of the code point. For
    // C3 A9, extra is 1 and cp starts at 3; adding the low six bits of A9 gives 0xE9.
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else
      return false;
    // A sequence cut off by the end of the data is invalid; this also keeps the loop below inside
    // the buffer.
    if (i + extra >= size) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static const uint32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
    // The minimum is indexed by the number of continuation bytes: C0 80 decodes to 0, below 0x80,
    // and is refused.
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

namespace {
// A page of markup (an error or login page served with status 200) starts with '<'; no line of a
// translation does.
bool looksLikeMarkup(const std::vector<char>& body) {
  std::size_t i = 0;
  if (body.size() >= 3 && body[0] == '\xEF' && body[1] == '\xBB' && body[2] == '\xBF') i = 3;  // byte order mark
  while (i < body.size() && (body[i] == ' ' || body[i] == '\t' || body[i] == '\r' || body[i] == '\n')) ++i;
  return i < body.size() && body[i] == '<';
}
}  // namespace

std::string rejectTranslationBody(const std::vector<char>& body, int ayahCount, std::size_t maxBytes) {
  if (body.size() > maxBytes) return "larger than " + std::to_string(maxBytes) + " bytes";
  if (!isValidUtf8(body.data(), body.size())) return "not valid UTF-8";
  if (looksLikeMarkup(body)) return "an HTML page";
  int lines = 0;
  bool inLine = false;
  std::size_t lineBytes = 0;
  for (char c : body) {
    if (c == '\n') {
      inLine = false;
      lineBytes = 0;
      continue;
    }
    if (++lineBytes > kMaxTranslationLineBytes) {
      return "a line longer than " + std::to_string(kMaxTranslationLineBytes) + " bytes";
    }
    if (!inLine && c != '\r') {
      inLine = true;
      ++lines;
    }
  }
  if (lines < ayahCount) {
    return std::to_string(lines) + " non-empty lines for " + std::to_string(ayahCount) + " ayahs";
  }
  return "";
}
