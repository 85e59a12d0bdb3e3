// The generated transliteration and translation files: every file is UTF-8 with exactly one
// non-empty line per ayah of its surah, the file server's tree holds the listed translations
// and nothing else, and the generator writes the same bytes on a second run.
#include <gtest/gtest.h>
#include <iconv.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "quran_json.h"
#include "surah_file.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = QR_TEST_RESOURCE_ROOT;

// Binary mode keeps every byte as stored, which the checks for carriage returns and for identical
// bytes depend on. A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

// Converts to UTF-32LE only to see whether iconv accepts the input; the output is thrown away.
// Empty input counts as valid, and a converter that cannot be opened counts as a failure.
bool isValidUtf8(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-32LE", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // iconv takes a pointer to non-const char, though it only reads the input.
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  bool ok = true;
  while (inLeft > 0 && ok) {
    // The buffer starts afresh on each round and holds 1024 code points of four bytes. Longer
    // input stops with E2BIG, which only means the buffer is full; iconv has already advanced in
    // and inLeft, so the next round goes on from there.
    char buffer[4096];
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) && errno != E2BIG) ok = false;
  }
  iconv_close(cd);
  return ok;
}

struct ServedEntry {
  int id;
  std::string label;
};

// Reads lines of the form id, tab, label, and skips lines without a tab. The text before the tab
// must start with a number or std::stoi throws. A list that cannot be opened gives an empty
// vector.
std::vector<ServedEntry> servedList() {
  std::vector<ServedEntry> entries;
  std::ifstream in(QR_TEST_SERVED_LIST);
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) entries.push_back({std::stoi(line.substr(0, tab)), line.substr(tab + 1)});
  }
  return entries;
}

// One family of per-surah files: a folder and how a surah number names its file.
struct FileSet {
  std::string folder;
  // True names surah 1 "001.dat", false names it "1.dat".
  bool paddedNames;
};

// GoogleTest finds this by argument lookup and prints the folder in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const FileSet& set, std::ostream* os) { *os << set.folder; }

std::vector<FileSet> allFileSets() {
  std::vector<FileSet> sets = {
      {"transliteration", false}, {"inatransliteration", false}, {"translations/27", true}, {"translations/40", true}};
  // A served folder is numbered one below its id: id 5 lives in fileserver/zorvanifiles/4.
  for (const ServedEntry& entry : servedList())
    sets.push_back({"fileserver/zorvanifiles/" + std::to_string(entry.id - 1), true});
  return sets;
}

// ASSERT macros need a function returning void, so a failed load is only recorded here; the
// caller's check for 114 counts is what stops the test.
std::vector<int> ayahCounts() {
  quranjson::Surahs surahs;
  std::string error;
  const bool loaded = quranjson::load(std::string(QR_TEST_QURAN_JSON_DIST) + "/quran.json", "", surahs, error);
  EXPECT_TRUE(loaded) << error;
  std::vector<int> counts;
  for (const auto& surah : surahs) counts.push_back(static_cast<int>(surah.size()));
  return counts;
}

class TextFileSet : public testing::TestWithParam<FileSet> {};

TEST_P(TextFileSet, EverySurahIsUtf8WithOneNonEmptyLinePerAyah) {
  const FileSet& set = GetParam();
  const std::vector<int> counts = ayahCounts();
  ASSERT_EQ(counts.size(), 114u);
  for (int s = 1; s <= 114; ++s) {
    const fs::path path = kRoot / set.folder / ((set.paddedNames ? texts::surahCode(s) : std::to_string(s)) + ".dat");
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    const std::string bytes = readFile(path);
    EXPECT_TRUE(isValidUtf8(bytes)) << path;
    EXPECT_EQ(bytes.find('\r'), std::string::npos) << path;
    // Has to end the test here, because back() on an empty string is undefined.
    ASSERT_FALSE(bytes.empty()) << path;
    EXPECT_EQ(bytes.back(), '\n') << path;
    std::vector<std::string> lines;
    std::stringstream stream(bytes);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    EXPECT_EQ(static_cast<int>(lines.size()), counts[s - 1]) << path;
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_NE(lines[i].find_first_not_of(' '), std::string::npos) << path << " line " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Generated, TextFileSet, testing::ValuesIn(allFileSets()),
                         [](const testing::TestParamInfo<FileSet>& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // "translations/27" becomes "translations_27".
                           std::string name = info.param.folder;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(Utf8Check, RejectsMalformedBytes) {
  EXPECT_TRUE(isValidUtf8("ḥ ʻ ā"));
  // 0xC3 opens a two-byte sequence, but "(" is no continuation byte.
  EXPECT_FALSE(isValidUtf8("a\xC3("));
  // 0xE1 opens a three-byte sequence and only two bytes are there. iconv reports this with an
  // error other than E2BIG, so the loop ends instead of waiting for more input.
  EXPECT_FALSE(isValidUtf8("cut short \xE1\xB8"));
}

TEST(ServedTree, HoldsExactlyTheListedTranslations) {
  const std::vector<ServedEntry> entries = servedList();
  ASSERT_FALSE(entries.empty());
  std::set<std::string> expected;
  for (const ServedEntry& entry : entries) {
    EXPECT_NE(entry.id, 27) << "shipped with the app, not served";
    EXPECT_NE(entry.id, 40) << "shipped with the app, not served";
    EXPECT_NE(entry.label.find(" - "), std::string::npos) << entry.label;
    expected.insert(std::to_string(entry.id - 1));
  }
  std::set<std::string> found;
  for (const auto& folder : fs::directory_iterator(kRoot / "fileserver" / "zorvanifiles"))
    found.insert(folder.path().filename().string());
  // Comparing whole sets catches a listed folder that is absent as well as a stray one.
  EXPECT_EQ(found, expected);
}

TEST(TextGenerator, SecondRunWritesTheSameBytes) {
  char pattern[] = "/tmp/texts_rerun_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path rerun = pattern;
  const std::string command = std::string("'") + QR_TEST_MAKE_TEXTS + "' '" + QR_TEST_QURAN_JSON_DIST + "' '" +
                              QR_TEST_SERVED_LIST + "' '" + rerun.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(rerun)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), rerun);
    EXPECT_EQ(readFile(entry.path()), readFile(kRoot / relative)) << relative;
    ++compared;
  }
  // The loop walks only what the rerun wrote, so this count is what notices files it left out.
  // With one served translation there are five sets, hence 570 files.
  EXPECT_EQ(compared, 114 * static_cast<int>(allFileSets().size()));
  fs::remove_all(rerun);
}

}  // namespace
