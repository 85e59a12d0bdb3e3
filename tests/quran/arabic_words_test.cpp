// The Arabic text split into the words the glyph files draw, and the words a match falls on.
#include "quran/arabic_words.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The words as strings, for readable failures.
std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  for (const ByteRange& word : arabicWords(text)) words.push_back(text.substr(word.begin, word.end - word.begin));
  return words;
}

TEST(ArabicWords, SplitAsTheGlyphFilesSplit) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"", {}},
      {"بِسْمِ ٱللَّهِ", {"بِسْمِ", "ٱللَّهِ"}},
      {"  قَالَ   مُوسَىٰ ", {"قَالَ", "مُوسَىٰ"}},
      // The rub el hizb closes a word: at an ayah's start it is one of its own.
      {"۞ وَتَرَى", {"۞", "وَتَرَى"}},
      {"وَتَرَى۞ ٱلشَّمْسَ", {"وَتَرَى۞", "ٱلشَّمْسَ"}},
      // The sign of prostration stands alone, even written against its neighbours.
      {"يَسْجُدُونَ ۩", {"يَسْجُدُونَ", "۩"}},
      {"يَسْجُدُونَ۩وَ", {"يَسْجُدُونَ", "۩", "وَ"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wordsOf(c.text), c.words) << c.text;
}

TEST(ArabicWords, AMatchTouchesEveryWordItSharesAByteWith) {
  const std::vector<ByteRange> words = {{0, 10}, {11, 20}, {21, 30}};
  struct Case {
    std::vector<ByteRange> matches;
    std::vector<int> touched;
  };
  const Case cases[] = {
      {{}, {}},
      {{{0, 10}}, {0}},
      {{{2, 4}}, {0}},      // part of a word: the whole word
      {{{8, 13}}, {0, 1}},  // across the space
      {{{10, 11}}, {}},     // the space alone
      {{{25, 26}, {0, 1}}, {0, 2}},
      {{{29, 40}}, {2}},  // past the end of the text
  };
  for (const Case& c : cases) EXPECT_EQ(wordsTouched(words, c.matches), c.touched);
}

}  // namespace
