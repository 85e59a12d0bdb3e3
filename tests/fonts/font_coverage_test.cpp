// Every character of every shipped text, of every served Latin-script translation and of the
// UI texts has a glyph in the bitmap font that draws it.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

#include "resource_readers.h"

namespace fonttest {
namespace {

namespace fs = std::filesystem;
const fs::path kRoot = QR_TEST_RESOURCE_ROOT;
const fs::path kSource = QR_SOURCE_DIR;

// Sorting matters because directory_iterator gives no fixed order, and missingGlyphs names the
// first file that uses a character. A path that is not a directory gives an empty list instead of
// an exception, so the callers have to judge emptiness themselves.
std::vector<fs::path> filesIn(const fs::path& dir, const std::string& extension) {
  std::vector<fs::path> files;
  if (!fs::is_directory(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == extension) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Characters of the texts that the font lacks, each with the first file that uses it.
// Line breaks and other control characters are not drawn and need no glyph.
std::map<char32_t, std::string> missingGlyphs(const std::vector<std::string>& texts,
                                              const std::vector<std::string>& origins, const FntFile& fnt) {
  // The two lists run in parallel: origins[i] names the source of texts[i]. emplace leaves an
  // existing entry alone, which is what keeps the first origin for each character. A malformed
  // byte arrives here as U+FFFD, so it is reported too unless the font has that glyph.
  std::map<char32_t, std::string> missing;
  for (size_t i = 0; i < texts.size(); ++i)
    for (char32_t c : decodeUtf8(texts[i]))
      if (c >= 0x20 && !fnt.chars.count(c)) missing.emplace(c, origins[i]);
  return missing;
}

std::string describe(const std::map<char32_t, std::string>& missing) {
  std::ostringstream out;
  // The hex setting stays on the stream, but the origins are strings and are not affected by it.
  for (const auto& [c, origin] : missing) out << " U+" << std::hex << static_cast<uint32_t>(c) << " (" << origin << ")";
  return out.str();
}

// A failed ASSERT here leaves this function only, so a caller's loop goes on to its next folder.
// An empty file list passes without checking a character, which is why the callers test the number
// of files first.
void expectCovered(const std::vector<fs::path>& files, const std::string& fntName) {
  auto fnt = readFnt(kRoot / fntName);
  ASSERT_TRUE(fnt) << "cannot read " << fntName;
  std::vector<std::string> texts, origins;
  for (const fs::path& f : files) {
    texts.push_back(readFile(f));
    origins.push_back(f.lexically_relative(kRoot).string());
  }
  const auto missing = missingGlyphs(texts, origins, *fnt);
  EXPECT_TRUE(missing.empty()) << fntName << " lacks" << describe(missing);
}

// A text counts as Latin-script when nearly all of its letters are Latin ones.
bool isLatinScript(const std::vector<fs::path>& files) {
  size_t latin = 0, other = 0;
  for (const fs::path& f : files)
    for (char32_t c : decodeUtf8(readFile(f))) {
      // The accented ranges take in the transliteration letters, for example U+0101 in the first
      // and U+1E25 in the second.
      const bool latinLetter =
          (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F) || (c >= 0x1E00 && c <= 0x1EFF);
      const bool punctuationOrSymbol = (c >= 0x2000 && c <= 0x2BFF) || (c >= 0xFE00 && c <= 0xFE0F);
      // Whatever matches neither branch is ignored: digits, spaces, ASCII punctuation and the
      // combining marks below U+0370 say nothing about the script.
      if (latinLetter)
        ++latin;
      else if (c >= 0x370 && !punctuationOrSymbol)
        ++other;
    }
  // The others must stay under a twentieth of the Latin letters: with 1000 Latin letters, 49
  // others pass (980 < 1000) and 50 do not. No files, or no Latin letters, gives false.
  return latin > 0 && other * 20 < latin;
}

TEST(FontCoverage, ShippedTransliterationsAndTranslations) {
  struct Corpus {
    const char* dir;
    const char* fnt;
  };
  const Corpus corpora[] = {
      {"transliteration", "fonts/arial.fnt"},
      {"inatransliteration", "fonts/arialTrans.fnt"},
      {"translations/27", "fonts/arial.fnt"},
      {"translations/40", "fonts/arial.fnt"},
  };
  // The test is skipped only when all the folders are absent. If just one is missing, its list is
  // empty and the count below fails.
  if (std::none_of(std::begin(corpora), std::end(corpora), [](const Corpus& c) { return fs::exists(kRoot / c.dir); }))
    GTEST_SKIP() << "the text files are not generated in " << kRoot;
  for (const Corpus& corpus : corpora) {
    SCOPED_TRACE(corpus.dir);
    const auto files = filesIn(kRoot / corpus.dir, ".dat");
    EXPECT_EQ(files.size(), 114u);
    expectCovered(files, corpus.fnt);
  }
}

TEST(FontCoverage, ServedLatinScriptTranslations) {
  const fs::path served = kSource / "tools/texts/served_translations.txt";
  const fs::path tree = kRoot / "fileserver/zorvanifiles";
  if (!fs::exists(served) || !fs::is_directory(tree)) GTEST_SKIP() << "no served translations yet";
  std::istringstream list(readFile(served));
  std::string line;
  int latinFolders = 0;
  while (std::getline(list, line)) {
    // atoi stops at the first character that is not a digit, so a line may carry more text after
    // its id. Blank lines and lines that start with other text give 0 and are passed over.
    const int id = std::atoi(line.c_str());
    if (id <= 0) continue;
    // Folders are numbered one below the listed id: a line starting with 21 is read from folder
    // 20.
    const auto files = filesIn(tree / std::to_string(id - 1), ".dat");
    SCOPED_TRACE(line);
    EXPECT_EQ(files.size(), 114u);
    if (!isLatinScript(files)) continue;  // drawn by the TrueType label instead
    ++latinFolders;
    expectCovered(files, "fonts/arial.fnt");
  }
  // Without this the test would pass having compared nothing, for instance if isLatinScript
  // rejected every folder.
  EXPECT_GT(latinFolders, 0) << "no served translation was recognised as Latin-script";
}

TEST(FontCoverage, UiStringsAndVirtuesTexts) {
  // Every string of the hand-written property lists (UI strings, virtues texts).
  std::vector<std::string> texts, origins;
  for (const fs::path& file : filesIn(kSource / "resources/res", ".plist")) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(file.c_str())) << file;
    // The XPath query finds string elements at any depth, while the dictionary keys are left out.
    // One origin is pushed per string, so the lists stay parallel.
    for (const pugi::xpath_node& s : doc.select_nodes("//string")) {
      texts.push_back(s.node().text().get());
      origins.push_back(file.filename().string());
    }
  }
  if (texts.empty()) GTEST_SKIP() << "no UI string files in resources/res";
  auto fnt = readFnt(kRoot / "res/mongol.fnt");
  ASSERT_TRUE(fnt);
  const auto missing = missingGlyphs(texts, origins, *fnt);
  EXPECT_TRUE(missing.empty()) << "res/mongol.fnt lacks" << describe(missing);
}

}  // namespace
}  // namespace fonttest
