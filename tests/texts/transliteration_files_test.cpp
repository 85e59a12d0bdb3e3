// The generated transliterations over the whole Quran: each uses only the letters of its scheme,
// and the conjunctions wa and fa are written apart from a word that stands on its own elsewhere
// and joined where the word after them has lost the vowel or the alif it opens with (wal-arḍi,
// waḍrib, wattabaʻa).
#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "utf8.h"

namespace {

namespace fs = std::filesystem;

struct Token {
  int surah, ayah;
  std::string text;  // lower-case ASCII letters, the brackets and punctuation of a stop taken off
};

std::string plain(std::string word) {
  std::string out;
  for (char c : word)
    if (c != '(' && c != ')' && c != ',' && c != '.')
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string> readLines(const std::string& folder) {
  std::vector<std::string> lines;
  for (int s = 1; s <= 114; ++s) {
    std::ifstream in(fs::path(QR_TEST_RESOURCE_ROOT) / folder / (std::to_string(s) + ".dat"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
  }
  return lines;
}

std::vector<std::vector<Token>> readAyahs(const std::string& folder) {
  std::vector<std::vector<Token>> ayahs;
  for (int s = 1; s <= 114; ++s) {
    std::ifstream in(fs::path(QR_TEST_RESOURCE_ROOT) / folder / (std::to_string(s) + ".dat"));
    std::string line;
    for (int a = 1; std::getline(in, line); ++a) {
      std::vector<Token> tokens;
      size_t start = 0;
      while (start < line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        tokens.push_back({s, a, plain(line.substr(start, end - start))});
        start = end + 1;
      }
      ayahs.push_back(tokens);
    }
  }
  return ayahs;
}

bool isVowel(const std::string& text, size_t at) {
  static const std::vector<std::string> vowels = {"a", "i", "u", "e", "ā", "ī", "ū", "ē", "Ā", "Ī", "Ū"};
  for (const std::string& v : vowels)
    if (text.compare(at, v.size(), v) == 0) return true;
  return false;
}

// The length of the consonant that opens `text` ("kh", "sh", "ṣ", "b"), 0 when it opens with a vowel.
size_t openingConsonant(const std::string& text) {
  if (text.empty() || isVowel(text, 0)) return 0;
  for (const char* digraph : {"kh", "sy", "sh", "th", "dh", "gh"})
    if (text.rfind(digraph, 0) == 0) return 2;
  size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
  return length;
}

class WordDivision : public testing::TestWithParam<std::string> {};

TEST_P(WordDivision, ConjunctionsStandApartBeforeAWordOfItsOwn) {
  const auto ayahs = readAyahs(GetParam());
  ASSERT_EQ(ayahs.size(), 6236u);
  std::set<std::string> words;
  for (const auto& tokens : ayahs)
    for (const Token& t : tokens) words.insert(t.text);
  // Words whose own first letter is w or f, and whose rest happens to be a word too (ladun).
  // (fawāq, fawāq(in) at a stop: wāq, wāqin.)
  const std::set<std::string> ownLetter = {"waladun", "fataḥnā", "wasaqa", "fawāqin", "fawāq"};
  int glued = 0;
  for (const auto& tokens : ayahs)
    for (const Token& t : tokens) {
      const bool conjunctionLike = t.text.size() > 2 && (t.text.rfind("wa", 0) == 0 || t.text.rfind("fa", 0) == 0);
      // A hyphen joins the next word through its hamzat al-wasl; the rest is then no word.
      if (!conjunctionLike || t.text.find('-') != std::string::npos || ownLetter.count(t.text)) continue;
      if (words.count(t.text.substr(2)) && ++glued <= 10)
        ADD_FAILURE() << t.surah << ":" << t.ayah << " \"" << t.text << "\" glues a conjunction to a word";
    }
  EXPECT_EQ(glued, 0);
}

TEST_P(WordDivision, ConjunctionsJoinAWordThatLostItsOpeningVowel) {
  int cut = 0;
  for (const auto& tokens : readAyahs(GetParam()))
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
      if (tokens[i].text != "wa" && tokens[i].text != "fa") continue;
      // The next word opens with a vowel or with one consonant and its vowel; two consonants
      // or "l-" would be a word cut off from the vowel it drops after wa/fa.
      const std::string& next = tokens[i + 1].text;
      const size_t first = openingConsonant(next);
      const bool cutOff = next.rfind("l-", 0) == 0 || (first > 0 && first < next.size() && !isVowel(next, first));
      if (cutOff && ++cut <= 10)
        ADD_FAILURE() << tokens[i].surah << ":" << tokens[i].ayah << " \"" << tokens[i].text << " " << next
                      << "\" stands apart from a word read on from it";
    }
  EXPECT_EQ(cut, 0);
}

INSTANTIATE_TEST_SUITE_P(Generated, WordDivision, testing::Values("inatransliteration", "transliteration"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

struct Letters {
  std::string folder;
  std::u32string allowed;  // beyond the ASCII letters, space and ", . -"
};

void PrintTo(const Letters& letters, std::ostream* os) { *os << letters.folder; }

class SchemeLetters : public testing::TestWithParam<Letters> {};

// No Arabic left over, no letter of the other scheme, no ASCII stand-in such as "AA" for ʿayn.
TEST_P(SchemeLetters, EveryLineUsesOnlyTheLettersOfItsScheme) {
  const std::vector<std::string> lines = readLines(GetParam().folder);
  ASSERT_EQ(lines.size(), 6236u);
  int faults = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::u32string line = utf8::decode(lines[i]);
    for (size_t k = 0; k < line.size(); ++k) {
      const char32_t c = line[k];
      const bool ascii =
          (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U' ' || c == U',' || c == U'.' || c == U'-';
      const bool capitalPair = k > 0 && c >= U'A' && c <= U'Z' && line[k - 1] >= U'A' && line[k - 1] <= U'Z';
      if ((ascii || GetParam().allowed.find(c) != std::u32string::npos) && !capitalPair) continue;
      if (++faults <= 10)
        ADD_FAILURE() << "line " << i + 1 << " (of all surahs in order) has U+" << std::hex << static_cast<unsigned>(c)
                      << std::dec << ": " << lines[i];
      break;
    }
  }
  EXPECT_EQ(faults, 0);
}

INSTANTIATE_TEST_SUITE_P(Generated, SchemeLetters,
                         testing::Values(Letters{"inatransliteration", U"āīūēĀĪŪĒḥṣḍṭẓṡżḤṢḌṬẒṠŻʻʼ()"},
                                         Letters{"transliteration", U"āīūēĀĪŪĒḥṣḍṭẓḤṢḌṬẒʿʾ"}),
                         [](const testing::TestParamInfo<Letters>& info) { return info.param.folder; });

}  // namespace
