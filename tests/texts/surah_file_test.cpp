// Writing one surah's lines: line breaks inside a source text, empty texts, surah codes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "surah_file.h"

namespace {

TEST(SurahFile, SourceTextBecomesOneTrimmedLine) {
  // Each line-break character turns into its own space, so the single \n leaves one space while
  // \r\n leaves two; runs of spaces inside the text are not collapsed.
  EXPECT_EQ(texts::asSingleLine("first\nsecond\r\nthird"), "first second  third");
  EXPECT_EQ(texts::asSingleLine("  padded\t"), "padded");
  // Trimming can leave nothing at all, and an empty line is what writeSurahFile refuses below.
  EXPECT_EQ(texts::asSingleLine(" \n "), "");
}

TEST(SurahFile, SurahCodesHaveThreeDigits) {
  EXPECT_EQ(texts::surahCode(1), "001");
  EXPECT_EQ(texts::surahCode(18), "018");
  EXPECT_EQ(texts::surahCode(114), "114");
}

TEST(SurahFile, WritesLinesAndRefusesAnEmptyOne) {
  char pattern[] = "/tmp/surah_file_XXXXXX";
  // mkdtemp fills in the X's in place, so the pattern has to be a writable array.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;
  // The folder "nested" does not exist yet, so the write has to create it.
  const std::string path = (dir / "nested" / "001.dat").string();
  std::string error;
  ASSERT_TRUE(texts::writeSurahFile(path, {"one", "two"}, error)) << error;
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "one\ntwo\n");

  // The bad line is reported counting from 1, and no partial file may stay behind.
  EXPECT_FALSE(texts::writeSurahFile((dir / "002.dat").string(), {"one", "", "three"}, error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir / "002.dat"));
  std::filesystem::remove_all(dir);
}

}  // namespace
