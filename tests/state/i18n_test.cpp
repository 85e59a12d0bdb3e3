/*
 * Checks the table of interface texts: which file a load reads, how loads add up and what a lookup
 * answers when there is no text. Each test writes small plist files into a fresh resource root,
 * loads them by base name and asks for keys. The language code completes the file name, so string
 * becomes string_ina.plist until setLanguage() picks another.
 */
#include "state/i18n.h"

#include <gtest/gtest.h>

#include "engine/platform/files.h"
#include "engine/run/test_support.h"
#include "log_capture.h"
#include "write_file.h"

namespace {

using testsupport::writeFile;

// Wraps key and string pairs in a complete plist; an empty argument gives a valid file with no
// entries.
std::string plist(const std::string& entries) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + entries + "</dict></plist>\n";
}

class I18nTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = engine::testing::makeTempDir();
    engine::FileUtils::getInstance()->setResourceRoot(root);
    engine::FileUtils::getInstance()->setSearchPaths({""});
  }
  std::string root;
  // The test framework builds a new fixture for each test, so the table starts out empty.
  i18n strings;
};

TEST_F(I18nTest, MissingKeysAndEmptyTextsAnswerWithTheKey) {
  writeFile(root + "string_ina.plist", plist("<key>yes</key><string>Ya</string><key>rate</key><string></string>"));
  strings.loadProperty("string");
  EXPECT_EQ(strings.getString("yes"), "Ya");
  EXPECT_EQ(strings.getString("exitmsg"), "exitmsg");
  EXPECT_EQ(strings.getString("rate"), "rate");
}

TEST_F(I18nTest, MissingOrEmptyFileLeavesTheTableUsable) {
  testsupport::LogCapture log;
  strings.loadProperty("string");  // no file at all
  EXPECT_EQ(strings.getString("yes"), "yes");
  EXPECT_TRUE(log.contains("string_ina.plist"));

  strings.setLanguage("en");
  writeFile(root + "string_en.plist", plist(""));
  strings.loadProperty("string");
  EXPECT_EQ(strings.getString("no"), "no");
}

TEST_F(I18nTest, AFileIsMergedOnlyOnce) {
  writeFile(root + "string_ina.plist", plist("<key>yes</key><string>Ya</string>"));
  strings.loadProperty("string");
  // The file on disk changes, but the second load skips it because it was already merged.
  writeFile(root + "string_ina.plist", plist("<key>yes</key><string>Betul</string>"));
  strings.loadProperty("string");
  EXPECT_EQ(strings.getString("yes"), "Ya");

  strings.reset();
  EXPECT_EQ(strings.getString("yes"), "yes");
  strings.loadProperty("string");  // reset forgets the loaded files too
  EXPECT_EQ(strings.getString("yes"), "Betul");
}

TEST_F(I18nTest, ASecondLanguageReplacesOnlyTheKeysItHas) {
  writeFile(root + "string_ina.plist", plist("<key>yes</key><string>Ya</string><key>rate</key><string>Nilai</string>"));
  writeFile(root + "string_en.plist", plist("<key>yes</key><string>Yes</string>"));
  strings.loadProperty("string");
  // This only chooses the file for the next load; the texts already in the table stay.
  strings.setLanguage("en");
  EXPECT_EQ(strings.getString("yes"), "Ya");  // setLanguage loads nothing
  strings.loadProperty("string");
  EXPECT_EQ(strings.getString("yes"), "Yes");
  // The English file has no such key, so the Indonesian text remains.
  EXPECT_EQ(strings.getString("rate"), "Nilai");
}

}  // namespace
