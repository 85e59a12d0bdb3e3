/*
 * Checks the static helpers of Functions: padding, splitting, tag removal, making directories and
 * probing files. The text tests run small tables of input and expected output, and print the input
 * when a row fails. The two file tests work in a temporary directory, and the directory test first
 * makes it the writable path of the shared FileUtils instance, because the helper takes only a
 * relative path.
 */
#include "state/functions.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/files.h"
#include "engine/run/test_support.h"

namespace {

// The result is cut from the left to exactly width characters, so 1234 at width 3 loses its first
// digit and gives 234. A minus sign is padded like any other character: -5 becomes 0-5.
TEST(FunctionsTest, ZeroPadKeepsTheLastWidthCharacters) {
  struct Case {
    int value;
    int width;
    const char* expected;
  };
  for (const Case& c : {Case{7, 3, "007"}, Case{12, 3, "012"}, Case{286, 3, "286"}, Case{1234, 3, "234"},
                        Case{-5, 3, "0-5"}, Case{5, 2, "05"}, Case{9, 0, ""}}) {
    EXPECT_EQ(Functions::zeroPad(c.value, c.width), c.expected) << c.value << " width " << c.width;
  }
  // The text form pads the same way, and an empty text gives nothing but zeros.
  EXPECT_EQ(Functions::zeroPad("18", 3), "018");
  EXPECT_EQ(Functions::zeroPad("", 6), "000000");
}

TEST(FunctionsTest, SplitStringYieldsOnlyNonEmptyRuns) {
  using Lines = std::vector<std::string>;
  struct Case {
    // A std::string carries its own length, so a row can hold a zero byte in the middle.
    std::string bytes;
    Lines expected;
  };
  const Case cases[] = {
      {"a\n\nb\n", {"a", "b"}},
      {"\n", {}},
      {"", {}},
      {"abc", {"abc"}},
      {"\n\nx", {"x"}},
      {"x\r\ny", {"x\r", "y"}},                                    // a carriage return stays with its run
      {std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},  // zero bytes are characters
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Functions::splitString(c.bytes.data(), int(c.bytes.size()), '\n'), c.expected) << c.bytes;
    // The unsigned char form must split the same bytes alike.
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
    EXPECT_EQ(Functions::splitString(bytes, int(c.bytes.size()), '\n'), c.expected) << c.bytes;
  }
}

TEST(FunctionsTest, SplitStringReadsExactlyTheGivenLength) {
  const char buffer[] = {'a', '\n', 'b', 'X'};  // no terminating zero; 'X' lies past the length
  EXPECT_EQ(Functions::splitString(buffer, 3, '\n'), (std::vector<std::string>{"a", "b"}));
}

TEST(FunctionsTest, RemoveHtmlTagsDropsTagsAndCarriageReturns) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // An opening bracket that is not closed drops the rest of the text, while a lone closing bracket
  // and entities stay as they are.
  for (const Case& c : {Case{"<b>Bis</b>millahi\r", "Bismillahi"}, Case{"al-<ha", "al-"}, Case{"a > b", "a > b"},
                        Case{"&amp; <i>x</i>", "&amp; x"}, Case{"qul huwa", "qul huwa"},
                        Case{"\xC4\x81l\xC4\xAB<br/>", "\xC4\x81l\xC4\xAB"}, Case{"", ""}}) {
    EXPECT_EQ(Functions::removeHtmlTags(c.text), c.expected) << c.text;
  }
}

TEST(FunctionsTest, CreateDirectoryInPathWorksUnderTheWritablePath) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->setWritablePath(engine::testing::makeTempDir());
  Functions::createDirectoryInPath("Zorvani");
  Functions::createDirectoryInPath("Zorvani/trans");
  Functions::createDirectoryInPath("Zorvani/trans");  // already there: nothing changes
  EXPECT_TRUE(std::filesystem::is_directory(files->getWritablePath() + "Zorvani/trans"));
}

TEST(FunctionsTest, OnlyARegularNonEmptyReadableFileIsThere) {
  namespace fs = std::filesystem;
  const std::string dir = engine::testing::makeTempDir();
  // The unnamed stream closes at the end of its statement, so the line is written out before the
  // file is probed.
  std::ofstream(dir + "whole.dat") << "line\n";
  std::ofstream(dir + "empty.dat");
  fs::create_directories(dir + "folder.dat");
  std::ofstream(dir + "locked.dat") << "line\n";
  fs::permissions(dir + "locked.dat", fs::perms::none);
  // The probe follows the link, so the answer is that of whole.dat.
  fs::create_symlink(dir + "whole.dat", dir + "link.dat");
  struct Case {
    const char* name;
    bool there;
  };
  for (const Case& c : {Case{"whole.dat", true}, Case{"link.dat", true}, Case{"empty.dat", false},
                        Case{"folder.dat", false}, Case{"missing.dat", false}, Case{"locked.dat", geteuid() == 0}}) {
    EXPECT_EQ(Functions::isReadableFile(dir + c.name), c.there) << c.name;  // root reads any file
  }
}

}  // namespace
