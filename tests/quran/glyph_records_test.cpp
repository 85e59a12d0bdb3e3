// The walk over a surah glyph file's records.
#include <gtest/gtest.h>

#include "log_capture.h"
#include "quran/quran_generator.h"
#include "write_file.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

const Lines kTranslit = {"<b>a</b>1\r", "t2", "t3", "t4"};
const Lines kTransl = {"one\r", "two", "three", "four"};

SurahAyats parse(const Bytes& bytes, const Lines& translit = kTranslit, const Lines& transl = kTransl) {
  return QuranGenerator::parseGlyphRecords(bytes, 7, translit, transl);
}

// Each word as its letters' glyph ids.
std::vector<std::vector<int>> glyphs(const NewAyat& ayah) {
  std::vector<std::vector<int>> words;
  for (const auto& word : ayah.words) {
    words.emplace_back();
    for (const auto& letter : word->huruf) words.back().push_back(letter->glyph);
  }
  return words;
}

TEST(GlyphRecordsTest, ExampleRecordsMakeOneAyahOfTwoWords) {
  const SurahAyats ayats =
      parse({0x01, 0x05, 0x00, 0x02, 0x2A, 0x01, 0x96, 0x8C, 0x01, 0x07, 0x06, 0x20, 0x01, 0x09, 0x00, 0x0A});
  ASSERT_EQ(ayats.size(), 1u);
  const NewAyat& ayah = *ayats[0];
  EXPECT_EQ(ayah.surahNumber, 7);
  EXPECT_EQ(ayah.ayahNumber, 1);
  EXPECT_EQ(glyphs(ayah), (std::vector<std::vector<int>>{{5, 7}, {9}}));
  const NewHuruf& first = *ayah.words[0]->huruf[0];
  ASSERT_EQ(first.tandaBaca.size(), 1u);
  EXPECT_EQ(first.tandaBaca[0]->glyph, 42);
  EXPECT_EQ(first.tandaBaca[0]->tajweedType, 1);
  EXPECT_EQ(first.tandaBaca[0]->offsetX, 0);
  EXPECT_EQ(first.tandaBaca[0]->offsetY, -10);
  EXPECT_EQ(ayah.words[0]->huruf[1]->tajweedType, 6);
  EXPECT_EQ(ayah.transliteration, "a1");  // markup and carriage return removed
  EXPECT_EQ(ayah.translation, "one\r");   // kept as it stands
}

TEST(GlyphRecordsTest, WordAndAyahBoundaries) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::vector<std::vector<std::vector<int>>> ayahs;  // per ayah, per word, glyph ids
  };
  const Case cases[] = {
      {"last ayah without its line feed is dropped", {1, 5, 0, 10, 1, 6, 0}, {{{5}}}},
      {"word end then ayah end adds no empty word", {1, 5, 0, 32, 1, 6, 0, 32, 10}, {{{5}, {6}}}},
      {"two word ends add no empty word", {1, 5, 0, 32, 32, 1, 6, 0, 10}, {{{5}, {6}}}},
      {"glyph bytes 10 and 32 are letters", {1, 10, 0, 1, 32, 0, 10}, {{{10, 32}}}},
      {"an empty ayah line still counts", {1, 5, 0, 10, 10, 1, 6, 0, 10}, {{{5}}, {}, {{6}}}},
      {"carriage returns are skipped", {1, 5, 0, 13, 10, 1, 6, 0, 13, 10}, {{{5}}, {{6}}}},
      {"mark bytes may hold record bytes", {1, 5, 0, 2, 1, 2, 10, 32, 10}, {{{5}}}},
  };
  for (const Case& c : cases) {
    const SurahAyats ayats = parse(c.bytes);
    ASSERT_EQ(ayats.size(), c.ayahs.size()) << c.what;
    for (size_t i = 0; i < ayats.size(); ++i) {
      EXPECT_EQ(ayats[i]->ayahNumber, int(i) + 1) << c.what;
      EXPECT_EQ(glyphs(*ayats[i]), c.ayahs[i]) << c.what;
      EXPECT_EQ(ayats[i]->translation, kTransl[i]) << c.what;
    }
  }
}

TEST(GlyphRecordsTest, MarkWithoutLetterIsDropped) {
  testsupport::LogCapture log;
  const SurahAyats ayats = parse({2, 40, 0, 150, 150, 1, 5, 0, 32, 2, 41, 0, 150, 150, 1, 6, 0, 10});
  ASSERT_EQ(ayats.size(), 1u);
  EXPECT_EQ(glyphs(*ayats[0]), (std::vector<std::vector<int>>{{5}, {6}}));
  EXPECT_TRUE(ayats[0]->words[0]->huruf[0]->tandaBaca.empty());
  EXPECT_TRUE(ayats[0]->words[1]->huruf[0]->tandaBaca.empty());
  EXPECT_TRUE(log.contains("HARUSNYA GAK MASUK SINI 1"));
}

TEST(GlyphRecordsTest, RecordCutOffAtTheEndKeepsTheCompleteAyahs) {
  for (const Bytes& bytes :
       {Bytes{1, 5, 0, 10, 1}, Bytes{1, 5, 0, 10, 1, 6}, Bytes{1, 5, 0, 10, 1, 6, 0, 2, 9, 0, 150}}) {
    testsupport::LogCapture log;
    const SurahAyats ayats = parse(bytes);
    ASSERT_EQ(ayats.size(), 1u) << bytes.size();
    EXPECT_EQ(glyphs(*ayats[0]), (std::vector<std::vector<int>>{{5}}));
    EXPECT_TRUE(log.contains("cut off")) << bytes.size();
  }
}

TEST(GlyphRecordsTest, MissingTextLinesKeepThePlaceholder) {
  testsupport::LogCapture log;
  const SurahAyats ayats = parse({1, 5, 0, 10, 1, 6, 0, 10, 1, 7, 0, 10}, {"t1", "t2"}, {});
  ASSERT_EQ(ayats.size(), 3u);
  EXPECT_EQ(ayats[1]->transliteration, "t2");
  EXPECT_EQ(ayats[2]->transliteration, ".");
  EXPECT_EQ(ayats[0]->translation, ".");
  EXPECT_TRUE(log.contains("transliteration has 2 lines for 3 ayahs"));
  EXPECT_TRUE(log.contains("translation has 0 lines for 3 ayahs"));
}

}  // namespace
