// The generated transliterations over the whole Quran: each uses only the letters of its scheme,
// a letter pair of a scheme always stands for its one letter, and the conjunctions wa and fa are written apart from a
// word that stands on its own elsewhere and joined where the word after them has lost the vowel or the alif it opens
// with (wal-arḍi, waḍrib, wattabaʻa).
#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "quran_json.h"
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

// Lower case, with the capitals that open an ayah folded too.
std::u32string folded(const std::string& line) {
  std::u32string text = utf8::decode(line);
  for (char32_t& c : text) {
    if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    if (c == U'Ṡ') c = U'ṡ';
    if (c == U'Ż') c = U'ż';
  }
  return text;
}

size_t occurrences(const std::u32string& text, std::u32string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::u32string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// How often the ayah sounds an Arabic letter: once per letter, twice when it is doubled.
size_t soundings(const std::u32string& ayah, char32_t letter) {
  size_t n = 0;
  for (size_t i = 0; i < ayah.size(); ++i) {
    if (ayah[i] != letter) continue;
    ++n;
    for (size_t j = i + 1; j < ayah.size() && !(ayah[j] >= 0x0621 && ayah[j] <= 0x064A) && ayah[j] != U' '; ++j)
      if (ayah[j] == 0x0651) ++n;
  }
  return n;
}

// A letter pair that a scheme writes for one letter (English th dh kh sh gh, Indonesian kh sy),
// or that its readers read as one sound (Indonesian ny, ng), never comes from two letters: a
// hyphen sets those apart (aṣābat-hum, dun-yā). Checked on every ayah against what the pair
// stands for: th, dh and gh as often as the Indonesian line writes ṡ, ż and g; kh, sh and sy as
// often as the Arabic sounds خ and ش; ny and ng never; and no pair before its own second letter,
// which would read as well as a single letter and a doubled one (khasyyah, shh).
TEST(LetterPairs, EveryPairStandsForItsOneLetter) {
  quranjson::Surahs surahs;
  std::string error;
  ASSERT_TRUE(quranjson::load(std::string(QR_TEST_QURAN_JSON_DIST) + "/quran.json", "", surahs, error)) << error;
  const std::vector<std::string> english = readLines("transliteration");
  const std::vector<std::string> indonesian = readLines("inatransliteration");
  ASSERT_EQ(english.size(), 6236u);
  ASSERT_EQ(indonesian.size(), 6236u);
  int faults = 0;
  size_t line = 0;
  for (size_t s = 0; s < surahs.size(); ++s)
    for (size_t a = 0; a < surahs[s].size(); ++a, ++line) {
      const std::u32string arabic = utf8::decode(surahs[s][a].arabic);
      const std::u32string en = folded(english[line]);
      const std::u32string id = folded(indonesian[line]);
      const size_t kha = soundings(arabic, 0x062E), shin = soundings(arabic, 0x0634);
      const struct {
        const char* pair;
        size_t written, expected;
      } checks[] = {
          {"en th", occurrences(en, U"th"), occurrences(id, U"ṡ")},
          {"en dh", occurrences(en, U"dh"), occurrences(id, U"ż")},
          {"en gh", occurrences(en, U"gh"), occurrences(id, U"g")},
          {"en kh", occurrences(en, U"kh"), kha},
          {"en sh", occurrences(en, U"sh"), shin},
          {"id kh", occurrences(id, U"kh"), kha},
          {"id sy", occurrences(id, U"sy"), shin},
          {"id ny", occurrences(id, U"ny"), 0},
          {"id ng", occurrences(id, U"ng"), 0},
          {"en pair + its second letter",
           occurrences(en, U"thh") + occurrences(en, U"dhh") + occurrences(en, U"khh") + occurrences(en, U"shh") +
               occurrences(en, U"ghh"),
           0},
          {"id pair + its second letter", occurrences(id, U"khh") + occurrences(id, U"syy"), 0},
      };
      for (const auto& c : checks)
        if (c.written != c.expected && ++faults <= 10)
          ADD_FAILURE() << s + 1 << ":" << a + 1 << " " << c.pair << " written " << c.written << " times, not "
                        << c.expected << ": " << english[line] << " / " << indonesian[line];
    }
  EXPECT_EQ(faults, 0);
}

}  // namespace
