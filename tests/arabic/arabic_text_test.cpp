// The generated Arabic text files, and the check that keeps them and the glyph files together.
#include "arabic_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "source_corrections.h"
#include "unicode_text.h"

namespace arabictext {
namespace {

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ArabicTextTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(glyphs::loadQuranText(QR_QURAN_JSON, text_, error)) << error;
    ASSERT_TRUE(glyphs::readGlyphMap(QR_GLYPH_MAP, map_, error)) << error;
  }
  static glyphs::QuranText text_;
  static glyphs::GlyphMap map_;
};

glyphs::QuranText ArabicTextTest::text_;
glyphs::GlyphMap ArabicTextTest::map_;

TEST_F(ArabicTextTest, EveryLineIsTheSourceTextOfItsAyah) {
  size_t total = 0;
  for (int s = 1; s <= glyphs::kSurahCount; ++s) {
    const std::string file = readText(std::string(QR_RESOURCE_ROOT) + "/arabic/" + std::to_string(s) + ".dat");
    ASSERT_FALSE(file.empty()) << s;
    ASSERT_EQ(file.back(), '\n') << s;
    size_t start = 0;
    for (const glyphs::SourceAyah& ayah : text_[s - 1]) {
      const size_t end = file.find('\n', start);
      ASSERT_NE(end, std::string::npos) << s << ":" << ayah.ayah << " missing";
      EXPECT_EQ(glyphs::decodeUtf8(file.substr(start, end - start)), standardText(ayah.original))
          << s << ":" << ayah.ayah;
      start = end + 1;
      ++total;
    }
    EXPECT_EQ(start, file.size()) << s << ": lines beyond the last ayah";
  }
  EXPECT_EQ(total, static_cast<size_t>(glyphs::kAyahCount));
}

TEST_F(ArabicTextTest, TheSourcesOwnCodePointsBecomeStandardOnesAndCorrectionsApply) {
  // 18:2 opens with قَيِّمٗا, whose open fathatan the source writes as U+0657: the line has U+08F0.
  const std::u32string line = standardText(text_[17][1].original);
  EXPECT_EQ(line.find(U'\u0657'), std::u32string::npos);
  EXPECT_EQ(line.find(U"\u0642\u064E\u064A\u0651\u0650\u0645\u08F0\u0627 "), 0u);
  for (const quranjson::SourceCorrection& correction : quranjson::sourceCorrections()) {
    const std::u32string ayah = standardText(text_[correction.surah - 1][correction.ayah - 1].original);
    EXPECT_NE(ayah.find(standardText(glyphs::decodeUtf8(correction.right))), std::u32string::npos)
        << correction.surah << ":" << correction.ayah;
  }
}

TEST_F(ArabicTextTest, TheCheckFindsAnyDifferenceFromTheGlyphFile) {
  std::string bytes = readText(std::string(QR_RESOURCE_ROOT) + "/chapsInaNew/18.res");
  const std::vector<glyphs::AyahRecords> surah = glyphs::decodeSurah(bytes);
  ASSERT_EQ(surah.size(), 110u);
  const std::u32string line = standardText(text_[17][9].original);  // 18:10
  std::string problem;
  ASSERT_TRUE(glyphsWriteLine(18, 10, line, surah[9], map_, problem)) << problem;

  // Each a copy of the ayah's records with one thing changed.
  glyphs::AyahRecords markDropped = surah[9];
  for (glyphs::LetterRecord& letter : markDropped[2]) {
    if (!letter.marks.empty()) {
      letter.marks.pop_back();
      break;
    }
  }
  glyphs::AyahRecords letterChanged = surah[9];
  letterChanged[0][0].glyph =
      letterChanged[1][0].glyph == letterChanged[0][0].glyph ? letterChanged[2][0].glyph : letterChanged[1][0].glyph;
  glyphs::AyahRecords wordMissing = surah[9];
  wordMissing.pop_back();
  glyphs::AyahRecords markAsLetter = surah[9];
  markAsLetter[0][0].glyph = markAsLetter[0][0].marks.at(0).glyph;

  for (const glyphs::AyahRecords* changed : {&markDropped, &letterChanged, &wordMissing, &markAsLetter}) {
    problem.clear();
    EXPECT_FALSE(glyphsWriteLine(18, 10, line, *changed, map_, problem));
    EXPECT_NE(problem.find("18:10"), std::string::npos) << problem;
  }
}

}  // namespace
}  // namespace arabictext
