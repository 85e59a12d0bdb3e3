// Search over real surahs: a table of queries and the ayahs they find, and the spans of a few.
#include "quran/ayah_search.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace {

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A surah as the reading page searches it: the Arabic, the Indonesian transliteration and the
// English translation (27).
std::vector<SearchableAyah> loadSurah(int surah) {
  const std::string root = QR_TEST_RESOURCE_ROOT "/";
  char code[4];
  std::snprintf(code, sizeof code, "%03d", surah);
  const auto arabic = readLines(root + "arabic/" + std::to_string(surah) + ".dat");
  const auto transliteration = readLines(root + "inatransliteration/" + std::to_string(surah) + ".dat");
  const auto translation = readLines(root + "translations/27/" + code + ".dat");
  std::vector<SearchableAyah> ayahs;
  for (size_t i = 0; i < arabic.size() && i < transliteration.size() && i < translation.size(); ++i) {
    ayahs.push_back({static_cast<int>(i) + 1, arabic[i], transliteration[i], translation[i]});
  }
  return ayahs;
}

const AyahSearch& searchOf(int surah) {
  static std::map<int, AyahSearch> searches;
  auto it = searches.find(surah);
  if (it == searches.end()) it = searches.emplace(surah, AyahSearch(loadSurah(surah))).first;
  return it->second;
}

std::vector<int> ayahsFound(int surah, const std::string& query) {
  std::vector<int> found;
  for (const SearchHit& hit : searchOf(surah).find(query)) found.push_back(hit.ayah);
  return found;
}

// Each row: the surah, a query, and the ayahs it finds (checked by reading the texts). Rows of
// one group are the same word typed another way and find the same ayahs.
TEST(AyahSearchTest, QueriesFindTheirAyahs) {
  ASSERT_EQ(loadSurah(18).size(), 110u) << "build the text resources first";
  struct Case {
    int surah;
    const char* query;
    std::vector<int> ayahs;
  };
  const std::vector<int> abraham = {124, 125, 126, 127, 130, 132, 133, 135, 136, 140, 258, 260};
  const std::vector<int> allah = {1, 4, 15, 16, 17, 21, 24, 26, 38, 39, 43, 44, 45, 69, 86};
  const Case cases[] = {
      // Latin: case, the transliteration's diacritics and signs, hyphens
      {2, "sulaiman", {102}},
      {18, "iwaja", {1}},
      {18, "ʻiwajā", {1}},
      {18, "ALLAH", allah},
      {18, "allah", allah},
      {18, "qarnain", {83, 86, 94}},           // the transliteration
      {18, "Dhul-Qarnayn", {83, 86, 94, 98}},  // the translation
      {18, "dhulqarnayn", {83, 86, 94, 98}},
      {18, "kahf", {9, 10, 11, 16, 17, 25}},  // "al-kahf", "kahfihim", "the cave"
      // Arabic: marks, with or without them
      {18, "الكهف", {9, 10, 11, 16}},
      {18, "ٱلۡكَهۡفِ", {9, 10, 11, 16}},
      // alif maqṣūra and yā
      {18, "موسى", {60, 66}},
      {18, "موسي", {60, 66}},
      // tā marbūṭa and hā
      {18, "رحمة", {10, 58, 65, 82, 98}},
      {18, "رحمه", {10, 58, 65, 82, 98}},
      // the letters as Persian and Urdu keyboards type them: heh goal, yeh barree
      {18, "رحمہ", {10, 58, 65, 82, 98}},
      {18, "موسے", {60, 66}},
      // the hamzah's seat
      {18, "يؤمن", {6, 29, 55}},
      {18, "يومن", {6, 29, 55}},
      // alif forms and the dagger alif, typed as a full letter or left out
      {18, "أصحاب", {9}},
      {18, "اصحب الكهف", {9}},
      {18, "كتاب", {1, 27, 49}},  // كِتَٰب twice, كِتَاب once
      {18, "كتب", {1, 49}},
      {2, "ابراهيم", abraham},  // إِبۡرَٰهِـۧمَ: hamzah below, dagger alif, tatweel, small yā
      {2, "abraham", abraham},
      {2, "ibrahim", abraham},
      // nothing to look for
      {18, "   ", {}},
      {18, "ًٌٍ", {}},
      {18, "zzz", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ayahsFound(c.surah, c.query), c.ayahs) << c.surah << " \"" << c.query << "\"";
}

// The text under a hit's spans, field by field.
std::vector<std::string> spannedTexts(int surah, const std::string& query, int ayah, SearchField field) {
  const std::vector<SearchableAyah> ayahs = loadSurah(surah);
  const SearchableAyah& source = ayahs.at(ayah - 1);
  const std::string* texts[] = {&source.arabic, &source.transliteration, &source.translation};
  std::vector<std::string> spanned;
  for (const SearchHit& hit : searchOf(surah).find(query)) {
    if (hit.ayah != ayah) continue;
    for (const SearchSpan& span : hit.spans) {
      if (span.field == field)
        spanned.push_back(texts[static_cast<int>(field)]->substr(span.begin, span.end - span.begin));
    }
  }
  return spanned;
}

TEST(AyahSearchTest, SpansCoverTheMatchedWordsAsWritten) {
  using V = std::vector<std::string>;
  EXPECT_EQ(spannedTexts(2, "sulaiman", 102, SearchField::Transliteration), (V{"sulaimān", "sulaimān"}));
  EXPECT_EQ(spannedTexts(18, "dhulqarnayn", 83, SearchField::Translation), (V{"Dhul-Qarnayn"}));
  // A match takes the marks of its last letter with it.
  EXPECT_EQ(spannedTexts(18, "رحمة", 10, SearchField::Arabic), (V{"رَحۡمَة\u08F0"}));  // with its open fathatan
  EXPECT_EQ(spannedTexts(18, "الكهف", 10, SearchField::Arabic), (V{"ٱلۡكَهۡفِ"}));
  EXPECT_EQ(spannedTexts(18, "كتاب", 1, SearchField::Arabic), (V{"كِتَٰبَ"}));
  EXPECT_EQ(spannedTexts(18, "kahf", 10, SearchField::Transliteration), (V{"kahf"}));
}

TEST(AyahSearchTest, OddTextNeverReadsOutsideIt) {
  // Invalid UTF-8, a cut-off sequence, a lone mark and empty fields.
  const AyahSearch search({{1, "\xff\xfe ًكتب", "ab\xe2\x82", "\xcc\x81"}, {2, "", "", ""}});
  ASSERT_EQ(search.find("كتب").size(), 1u);
  EXPECT_EQ(search.find("ab").at(0).spans, (std::vector<SearchSpan>{{SearchField::Transliteration, 0, 2}}));
  EXPECT_TRUE(search.find("\xcc\x81").empty());
}

}  // namespace
