// The surah table against the given rows and against the quran-meta package's Hafs lists.
#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <regex>
#include <set>
#include <sstream>

#include "global_state_fixture.h"

namespace {

struct MetaSurah {
  int firstAyahId, ayahCount, revelationOrder;
  bool meccan;
};

struct QuranMeta {
  std::vector<MetaSurah> surahs;     // index 0 is surah 1
  std::vector<int> juzFirstAyahIds;  // index 0 is juz 1
};

// Reads the lists of quran-meta's source file: SurahList rows
// [firstAyahId, ayahCount, revelationOrder, rukuCount, "name", isMeccan] and JuzList ayah ids.
QuranMeta readQuranMeta() {
  std::ifstream in(QR_DATA_NODE_MODULES "/quran-meta/src/lists/HafsLists.ts");
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  QuranMeta meta;

  const size_t surahList = source.find("export const SurahList");
  if (surahList == std::string::npos) return meta;
  const std::regex row(R"(\[(-?\d+), (\d+), (\d+), (\d+), "[^"]*", (true|false)\])");
  const std::string rows = source.substr(surahList);
  for (auto it = std::sregex_iterator(rows.begin(), rows.end(), row); it != std::sregex_iterator(); ++it) {
    meta.surahs.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), (*it)[5] == "true"});
  }
  // The list is padded with a row before surah 1 and one after surah 114.
  if (meta.surahs.size() == 116) meta.surahs = {meta.surahs.begin() + 1, meta.surahs.end() - 1};

  std::smatch juz;
  if (std::regex_search(source, juz, std::regex(R"(JuzList: AyahId\[\] = \[([^\]]*)\])"))) {
    std::stringstream ids(juz[1].str());
    for (std::string id; std::getline(ids, id, ',');) meta.juzFirstAyahIds.push_back(std::stoi(id));
    // Padded with 0 before juz 1 and the end marker after juz 30.
    if (meta.juzFirstAyahIds.size() == 32) {
      meta.juzFirstAyahIds = {meta.juzFirstAyahIds.begin() + 1, meta.juzFirstAyahIds.end() - 1};
    }
  }
  return meta;
}

TEST_F(GlobalStateTest, TableShapeAndGivenRows) {
  const GlobalVariables& g = start();
  ASSERT_EQ(g.surahTable.size(), 114u);
  EXPECT_EQ(g.getSurah(0), nullptr);
  EXPECT_EQ(g.getSurah(115), nullptr);
  int total = 0;
  std::set<int> orders;
  for (const auto& [number, surah] : g.surahTable) {
    EXPECT_EQ(surah->number, number);
    EXPECT_FALSE(surah->name.empty());
    EXPECT_EQ(surah->juzList.size(), surah->juzStartAyahs.size());
    ASSERT_FALSE(surah->juzList.empty());
    EXPECT_EQ(surah->juzStartAyahs.front(), 1);
    total += surah->ayahCount;
    orders.insert(surah->revelationOrder);
  }
  EXPECT_EQ(total, 6236);
  EXPECT_EQ(orders.size(), 114u);
  EXPECT_EQ(*orders.begin(), 1);
  EXPECT_EQ(*orders.rbegin(), 114);

  struct Row {
    int number;
    const char* name;
    int ayahCount;
    std::vector<int> juz, juzStart;
    int madaniyah, order;
  };
  const Row rows[] = {
      {1, "Al-Fatihah", 7, {1}, {1}, 0, 5},
      {2, "Al-Baqarah", 286, {1, 2, 3}, {1, 142, 253}, 1, 87},
      {3, "Ali-'Imran", 200, {3, 4}, {1, 92}, 1, 89},
      {4, "An-Nisaa'", 176, {4, 5, 6}, {1, 24, 148}, 1, 92},
      {18, "Al-Kahfi", 110, {15, 16}, {1, 75}, 0, 69},
      {36, "Yasin", 83, {22, 23}, {1, 28}, 0, 41},
      {113, "Al-Falaq", 5, {30}, {1}, 0, 20},
      {114, "An-Naas", 6, {30}, {1}, 0, 21},
  };
  for (const Row& row : rows) {
    const SurahEntity* s = g.getSurah(row.number);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, row.name);
    EXPECT_EQ(s->ayahCount, row.ayahCount) << row.number;
    EXPECT_EQ(s->juzList, row.juz) << row.number;
    EXPECT_EQ(s->juzStartAyahs, row.juzStart) << row.number;
    EXPECT_EQ(s->isMadaniyah, row.madaniyah) << row.number;
    EXPECT_EQ(s->revelationOrder, row.order) << row.number;
  }
  for (auto [number, order] : {std::pair{96, 1}, {68, 2}, {73, 3}, {74, 4}, {9, 113}, {110, 114}}) {
    EXPECT_EQ(g.getSurah(number)->revelationOrder, order) << number;
  }
  const std::set<int> madaniyah = {2,  3,  4,  5,  8,  9,  22, 24, 33, 47, 48, 49,
                                   57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 110};
  for (const auto& [number, surah] : g.surahTable) {
    EXPECT_EQ(surah->isMadaniyah, madaniyah.count(number) ? 1 : 0) << number;
  }
}

// Every number agrees with quran-meta, except what the system's own rules decide otherwise:
// quran-meta counts 13, 55, 76, 98 and 99 as Madani where this table keeps them Makkiyah, and it
// starts juz 4 at 3:93 where the Madinah mushaf (and this table) starts it at 3:92.
TEST_F(GlobalStateTest, NumbersAgreeWithQuranMeta) {
  const QuranMeta meta = readQuranMeta();
  ASSERT_EQ(meta.surahs.size(), 114u) << "cannot read quran-meta's SurahList";
  ASSERT_EQ(meta.juzFirstAyahIds.size(), 30u) << "cannot read quran-meta's JuzList";
  const std::set<int> classifiedOtherwise = {13, 55, 76, 98, 99};

  const GlobalVariables& g = start();
  for (int number = 1; number <= 114; ++number) {
    const SurahEntity& s = *g.getSurah(number);
    const MetaSurah& m = meta.surahs[number - 1];
    EXPECT_EQ(s.ayahCount, m.ayahCount) << number;
    EXPECT_EQ(s.revelationOrder, m.revelationOrder) << number;
    if (!classifiedOtherwise.count(number)) {
      EXPECT_EQ(s.isMadaniyah == 1, !m.meccan) << number;
    }

    // The juz of the surah's ayahs, from quran-meta's juz boundaries.
    std::vector<int> juzList, juzStart;
    for (int ayah = 1; ayah <= m.ayahCount; ++ayah) {
      int id = m.firstAyahId + ayah - 1;
      if (number == 3 && ayah == 92) ++id;  // juz 4 opens one ayah earlier in this table
      const auto juz =
          std::upper_bound(meta.juzFirstAyahIds.begin(), meta.juzFirstAyahIds.end(), id) - meta.juzFirstAyahIds.begin();
      if (juzList.empty() || juzList.back() != juz) {
        juzList.push_back(int(juz));
        juzStart.push_back(ayah);
      }
    }
    EXPECT_EQ(s.juzList, juzList) << number;
    EXPECT_EQ(s.juzStartAyahs, juzStart) << number;
  }
}

}  // namespace
