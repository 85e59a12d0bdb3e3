#include "quran_fixture.h"

#include <vector>

#include <gtest/gtest.h>

namespace tajweed_test {

const tajweed::QuranText& quran() {
  static const tajweed::QuranText text = tajweed::loadQuranJson(QR_QURAN_JSON);
  return text;
}

const std::u32string& ayahText(int surah, int ayah) {
  static const std::u32string none;
  const tajweed::QuranText& q = quran();
  if (surah < 1 || surah > static_cast<int>(q.size()) || ayah < 1 || ayah > static_cast<int>(q[surah - 1].size())) {
    ADD_FAILURE() << "no ayah " << surah << ":" << ayah << " in " << QR_QURAN_JSON;
    return none;
  }
  return q[surah - 1][ayah - 1];
}

std::pair<size_t, size_t> wordSpan(const std::u32string& ayah, int first, int count) {
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < ayah.size(); ++i)
    if (ayah[i] == U' ') starts.push_back(i + 1);
  if (first < 0 || count < 1 || first + count > static_cast<int>(starts.size())) return {0, 0};
  size_t begin = starts[first];
  size_t end = first + count < static_cast<int>(starts.size()) ? starts[first + count] - 1 : ayah.size();
  return {begin, end};
}

}  // namespace tajweed_test
