#include <gtest/gtest.h>

#include <string>

#include "quran_source.h"
#include "source_corrections.h"
#include "unicode_text.h"

namespace glyphs {
namespace {

TEST(QuranSourceTest, MapsTheTextsPrivateCodePointsToTheStandardOnes) {
  const struct {
    char32_t source;
    char32_t normalised;
  } cases[] = {
      {0x0657, 0x08F0},  // open fathatan
      {0x065E, 0x08F1},  // open dammatan
      {0x0656, 0x08F2},  // open kasratan
      {0x0652, 0x06DF},  // letter never pronounced
      {0x2009, 0x0640},  // the mark carrier of 2:72
      {0x06E1, 0x06E1},  // the ordinary sukun stays
      {0x064B, 0x064B},  // so does the plain fathatan
      {0x0670, 0x0670},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normaliseCodePoint(c.source), c.normalised) << std::hex << static_cast<unsigned>(c.source);
  }
}

TEST(QuranSourceTest, SplitsWordsAndKeepsTheSourceIndexOfEveryCodePoint) {
  // "۞إِنَّ ٱللَّهَ" : rub el hizb glued to the first word, as quran-json writes it.
  std::u32string ayah = decodeUtf8("\u06DE\u0625\u0650\u0646\u0651\u064E \u0671\u0644\u0644\u0651\u064E\u0647\u064E");
  SourceAyah result = normaliseAyah(2, 26, ayah);
  ASSERT_EQ(result.words.size(), 3u);
  EXPECT_EQ(result.words[0].text, U"\u06DE");
  EXPECT_EQ(result.words[0].sourceIndex, std::vector<int>{0});
  EXPECT_EQ(result.words[1].text.size(), 5u);
  EXPECT_EQ(result.words[1].sourceIndex.front(), 1);
  EXPECT_EQ(result.words[2].sourceIndex.front(), 7);  // after the space
  EXPECT_EQ(result.original, ayah);
}

TEST(QuranSourceTest, SetsTheSajdahSignApartFromTheLastWord) {
  std::u32string ayah = U"\u0648\u064E\u0671\u0633\u06E1\u062C\u064F\u062F\u064F\u0648\u0627\u0652\u06E9";
  SourceAyah result = normaliseAyah(96, 19, ayah);
  ASSERT_EQ(result.words.size(), 2u);
  EXPECT_EQ(result.words[1].text, U"\u06E9");
  EXPECT_EQ(result.words[1].sourceIndex, std::vector<int>{12});
  EXPECT_EQ(result.words[0].text.back(), U'\u06DF');
}

TEST(QuranSourceTest, LoadsAllSurahsWithTheirStandardAyahCounts) {
  QuranText text;
  std::string error;
  ASSERT_TRUE(loadQuranText(QR_QURAN_JSON, text, error)) << error;
  ASSERT_EQ(text.size(), 114u);
  EXPECT_EQ(text[0].size(), 7u);
  EXPECT_EQ(text[1].size(), 286u);
  EXPECT_EQ(text[17].size(), 110u);
  EXPECT_EQ(text[113].size(), 6u);
}

// The shared reader mends the known faults of the source, so every generator sees the mended
// words; a correction that no longer finds its word stops the build instead of passing silently.
TEST(QuranSourceTest, ReadsTheTextWithTheSourceCorrections) {
  QuranText text;
  std::string error;
  ASSERT_TRUE(loadQuranText(QR_QURAN_JSON, text, error)) << error;
  for (const quranjson::SourceCorrection& c : quranjson::sourceCorrections()) {
    const std::u32string& ayah = text[c.surah - 1][c.ayah - 1].original;
    EXPECT_NE(ayah.find(decodeUtf8(c.right)), std::u32string::npos) << c.surah << ":" << c.ayah;
    EXPECT_EQ(ayah.find(decodeUtf8(c.wrong)), std::u32string::npos) << c.surah << ":" << c.ayah;
  }
  std::string unchanged = "\u0628\u0650\u0633\u06E1\u0645\u0650";
  EXPECT_FALSE(quranjson::correctAyah(17, 7, unchanged, error));
  EXPECT_NE(error.find("17:7"), std::string::npos) << error;
  EXPECT_TRUE(quranjson::correctAyah(17, 8, unchanged, error));
}

TEST(QuranSourceTest, RejectsAMissingOrMalformedFile) {
  QuranText text;
  std::string error;
  EXPECT_FALSE(loadQuranText("/nonexistent/quran.json", text, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace glyphs
