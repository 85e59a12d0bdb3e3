#include <gtest/gtest.h>

#include "res_records.h"

namespace glyphs {
namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

TEST(ResRecordsTest, EncodesTheDocumentedExample) {
  // One ayah of two words: letter 5 with mark 42 (type 1, offsets 0, -10), letter 7 (type 6); letter 9.
  std::vector<AyahRecords> ayahs = {{{{5, 0, {{42, 1, 0, -10}}}, {7, 6, {}}}, {{9, 0, {}}}}};
  std::string expected =
      bytes({0x01, 0x05, 0x00, 0x02, 0x2A, 0x01, 0x96, 0x8C, 0x01, 0x07, 0x06, 0x20, 0x01, 0x09, 0x00, 0x0A});
  EXPECT_EQ(encodeSurah(ayahs), expected);
  int problems = -1;
  std::vector<AyahRecords> decoded = decodeSurah(expected, &problems);
  EXPECT_EQ(problems, 0);
  ASSERT_EQ(decoded.size(), 1u);
  ASSERT_EQ(decoded[0].size(), 2u);
  EXPECT_EQ(decoded[0][0][0].marks[0].offsetY, -10);
  EXPECT_EQ(decoded[0][0][1].type, 6);
  EXPECT_EQ(decoded[0][1][0].glyph, 9);
}

TEST(ResRecordsTest, FieldBytesThatLookLikeRecordKindsStayFields) {
  // Glyph 10 and 32, type 2 and 1, offsets -140 and -118 (bytes 10 and 32).
  std::vector<AyahRecords> ayahs = {{{{10, 2, {{32, 1, -140, -118}}}, {32, 10, {}}}}};
  std::vector<AyahRecords> decoded = decodeSurah(encodeSurah(ayahs));
  ASSERT_EQ(decoded.size(), 1u);
  ASSERT_EQ(decoded[0].size(), 1u);
  ASSERT_EQ(decoded[0][0].size(), 2u);
  EXPECT_EQ(decoded[0][0][0].glyph, 10);
  EXPECT_EQ(decoded[0][0][0].marks[0].offsetX, -140);
  EXPECT_EQ(decoded[0][0][1].glyph, 32);
  EXPECT_EQ(decoded[0][0][1].type, 10);
}

TEST(ResRecordsTest, ReadsDamagedFilesWithoutReadingPastThem) {
  const struct {
    const char* name;
    std::string file;
    size_t ayahs;
    int problems;
  } cases[] = {
      {"record cut off", bytes({1, 40, 0, 10, 2, 40}), 1, 1},
      {"mark before a letter", bytes({2, 40, 0, 150, 150, 1, 41, 0, 10}), 1, 1},
      {"last ayah not closed", bytes({1, 40, 0, 10, 1, 41, 0}), 1, 1},
      {"carriage returns and double word ends", bytes({1, 40, 0, 32, 32, 13, 1, 41, 0, 13, 10}), 1, 0},
      {"empty", "", 0, 0},
  };
  for (const auto& c : cases) {
    int problems = -1;
    std::vector<AyahRecords> decoded = decodeSurah(c.file, &problems);
    EXPECT_EQ(decoded.size(), c.ayahs) << c.name;
    EXPECT_EQ(problems, c.problems) << c.name;
  }
  std::vector<AyahRecords> words = decodeSurah(bytes({1, 40, 0, 32, 32, 13, 1, 41, 0, 13, 10}));
  EXPECT_EQ(words[0].size(), 2u);
}

}  // namespace
}  // namespace glyphs
