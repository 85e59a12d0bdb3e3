#include "quran/arabic_words.h"

namespace {
// Both are three bytes in UTF-8.
constexpr std::string_view kRubElHizb = "\u06DE";
constexpr std::string_view kSajdah = "\u06E9";
}  // namespace

std::vector<ByteRange> arabicWords(std::string_view text) {
  std::vector<ByteRange> words;
  std::size_t begin = 0;
  auto close = [&](std::size_t end) {
    if (end > begin) words.push_back({begin, end});
    begin = end;
  };
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      close(i);
      begin = ++i;
    } else if (text.substr(i).starts_with(kSajdah)) {
      close(i);
      i += kSajdah.size();
      close(i);
    } else if (text.substr(i).starts_with(kRubElHizb)) {
      i += kRubElHizb.size();
      close(i);
    } else {
      ++i;
    }
  }
  close(text.size());
  return words;
}

std::vector<int> wordsTouched(const std::vector<ByteRange>& words, const std::vector<ByteRange>& ranges) {
  std::vector<int> touched;
  for (std::size_t w = 0; w < words.size(); ++w) {
    for (const ByteRange& range : ranges) {
      if (range.begin < words[w].end && words[w].begin < range.end) {
        touched.push_back(static_cast<int>(w));
        break;
      }
    }
  }
  return touched;
}
