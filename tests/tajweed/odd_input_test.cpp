// classify() on text that is not a well-formed ayah: it answers one type per code point and
// reads nothing outside the text, whatever the order of letters, marks and spaces.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tajweed.h"

namespace {

TEST(OddInput, ShortAndMalformedTexts) {
  const std::u32string cases[] = {
      U"",
      U" ",
      U"   ",
      U"\u064E",                          // a vowel with no letter
      U"\u0653\u06E1 \u064B",             // marks only
      U"\u0646",                          // a lone nun at the end
      U"\u0646 ",                         // nun before a trailing space
      U"\u06DE\u06E9",                    // ornaments only
      U"\u0627\u0653",                    // a lone alif with maddah
      U"\u0628\u064E\u0640\u0670\u0653",  // a madd with nothing after it
      U"\u0645 \u0628",                   // meem sakinah before a bare ba
      U"abc \u0646 \u0628\u064E",
  };
  for (const std::u32string& text : cases) {
    std::vector<uint8_t> types = tajweed::classify(text);
    ASSERT_EQ(types.size(), text.size());
    for (uint8_t t : types) EXPECT_LE(t, 8);
  }
}

TEST(OddInput, RandomSequencesOfTheTextsCodePoints) {
  const std::u32string alphabet =
      U" \u2009\u0640\u0621\u0623\u0627\u0628\u062C\u062F\u0631\u0644\u0645\u0646\u0648\u0649\u064A\u0629\u0671"
      U"\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652\u0653\u0654\u0656\u0657\u065E\u0670"
      U"\u06D6\u06DC\u06DE\u06E0\u06E1\u06E2\u06E5\u06E6\u06E7\u06E8\u06E9\u06EC\u06ED";
  std::mt19937 random(20240601);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<size_t> length(0, 40);
  for (int run = 0; run < 20000; ++run) {
    std::u32string text;
    for (size_t n = length(random); n > 0; --n) text += alphabet[pick(random)];
    std::vector<uint8_t> types = tajweed::classify(text);
    ASSERT_EQ(types.size(), text.size());
    for (uint8_t t : types) ASSERT_LE(t, 8);
  }
}

}  // namespace
