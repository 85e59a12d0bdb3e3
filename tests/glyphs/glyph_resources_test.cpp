// Checks the atlas and the surah glyph files that the build generated.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "atlas_file.h"
#include "glyph_ids.h"
#include "glyph_map.h"
#include "quran_source.h"
#include "res_records.h"
#include "unicode_text.h"
#include "word_drawing.h"

namespace glyphs {
namespace {

struct GlyphSet {
  const char* folder;
  MarkAnchor anchor;
  std::vector<std::vector<AyahRecords>> surahs;  // [surah - 1][ayah - 1]
};

class GlyphResourcesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(loadQuranText(QR_QURAN_JSON, text_, error)) << error;
    ASSERT_TRUE(readGlyphMap(QR_GLYPH_MAP, map_, error)) << error;
    ASSERT_TRUE(readAtlasPlist(std::string(QR_RESOURCE_ROOT) + "/res/glyphspacker.plist", frames_, texture_, error))
        << error;
    EXPECT_TRUE(error.empty()) << error;
    ASSERT_TRUE(readPng(std::string(QR_RESOURCE_ROOT) + "/res/glyphspacker.png", atlas_, error)) << error;
    for (GlyphSet& set : sets_) {
      set.surahs.clear();
      for (int s = 1; s <= kSurahCount; ++s) {
        std::string bytes;
        std::string path = std::string(QR_RESOURCE_ROOT) + "/" + set.folder + "/" + std::to_string(s) + ".res";
        ASSERT_TRUE(readFile(path, bytes)) << path;
        int problems = 0;
        set.surahs.push_back(decodeSurah(bytes, &problems));
        EXPECT_EQ(problems, 0) << path;
      }
    }
  }

  // Calls check(set, surah, ayah, word index, records, source word) for every word of both sets.
  template <typename Check>
  static void forEachWord(Check check) {
    for (const GlyphSet& set : sets_) {
      for (int s = 1; s <= kSurahCount; ++s) {
        const auto& ayahs = set.surahs[s - 1];
        ASSERT_EQ(ayahs.size(), text_[s - 1].size()) << set.folder << " " << s;
        for (size_t a = 0; a < ayahs.size(); ++a) {
          const auto& words = text_[s - 1][a].words;
          ASSERT_EQ(ayahs[a].size(), words.size()) << set.folder << " " << s << ":" << a + 1;
          for (size_t w = 0; w < words.size(); ++w) check(set, s, a + 1, w, ayahs[a][w], words[w]);
        }
      }
    }
  }

  static QuranText text_;
  static GlyphMap map_;
  static AtlasFrames frames_;
  static std::string texture_;
  static Image atlas_;
  static GlyphSet sets_[2];
};

QuranText GlyphResourcesTest::text_;
GlyphMap GlyphResourcesTest::map_;
AtlasFrames GlyphResourcesTest::frames_;
std::string GlyphResourcesTest::texture_;
Image GlyphResourcesTest::atlas_;
GlyphSet GlyphResourcesTest::sets_[2] = {{"chapsInaNew", MarkAnchor::BottomCentre, {}},
                                         {"chapsEnNew", MarkAnchor::Centre, {}}};

TEST_F(GlyphResourcesTest, EverySurahFileHoldsTheStandardNumberOfAyahs) {
  const std::pair<int, size_t> known[] = {{1, 7}, {2, 286}, {9, 129}, {18, 110}, {26, 227}, {103, 3}, {114, 6}};
  for (const GlyphSet& set : sets_) {
    size_t total = 0;
    for (const auto& surah : set.surahs) total += surah.size();
    EXPECT_EQ(total, static_cast<size_t>(kAyahCount)) << set.folder;
    for (auto [surah, ayahs] : known) EXPECT_EQ(set.surahs[surah - 1].size(), ayahs) << set.folder << " " << surah;
  }
}

TEST_F(GlyphResourcesTest, RecordsDecodeToTheNormalisedTextOfEveryAyah) {
  int mismatches = 0;
  forEachWord(
      [&](const GlyphSet& set, int surah, size_t ayah, size_t, const WordRecords& records, const SourceWord& source) {
        std::u32string decoded;
        for (const LetterRecord& letter : records) {
          auto entry = map_.entries.find(letter.glyph);
          ASSERT_NE(entry, map_.entries.end()) << letter.glyph;
          EXPECT_FALSE(entry->second.mark) << "mark id " << letter.glyph << " used as a letter";
          decoded += entry->second.codePoints;
          for (const MarkRecord& mark : letter.marks) {
            auto markEntry = map_.entries.find(mark.glyph);
            ASSERT_NE(markEntry, map_.entries.end()) << mark.glyph;
            EXPECT_TRUE(markEntry->second.mark) << "letter id " << mark.glyph << " used as a mark";
            decoded += markEntry->second.codePoints;
          }
        }
        if (decoded != source.text && ++mismatches <= 5) {
          ADD_FAILURE() << set.folder << " " << surah << ":" << ayah << " decodes to " << codePointList(decoded)
                        << " instead of " << codePointList(source.text);
        }
      });
  EXPECT_EQ(mismatches, 0);
}

TEST_F(GlyphResourcesTest, EveryIdUsedHasAFrameInsideTheAtlas) {
  EXPECT_EQ(texture_, "glyphspacker.png");
  EXPECT_LE(map_.entries.size(), static_cast<size_t>(kLastGlyphId - kFirstGlyphId + 1));
  std::set<int> used;
  forEachWord([&](const GlyphSet&, int, size_t, size_t, const WordRecords& records, const SourceWord&) {
    for (const LetterRecord& letter : records) {
      used.insert(letter.glyph);
      for (const MarkRecord& mark : letter.marks) used.insert(mark.glyph);
    }
  });
  for (int id : used) {
    ASSERT_GE(id, kFirstGlyphId);
    ASSERT_LE(id, kLastGlyphId);
    auto frame = frames_.find(id);
    ASSERT_NE(frame, frames_.end()) << id;
    const AtlasFrame& f = frame->second;
    EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.width <= atlas_.width && f.y + f.height <= atlas_.height) << id;
    if (map_.entries.at(id).mark) {
      // Even, so that the anchor (the centre) falls on a whole pixel.
      EXPECT_EQ(f.contentWidth % 2, 0) << id;
      EXPECT_EQ(f.contentHeight % 2, 0) << id;
      EXPECT_TRUE(f.offsetX == 0 && f.offsetY == 0 && f.width <= f.contentWidth && f.height <= f.contentHeight) << id;
    } else {
      EXPECT_EQ(f.contentHeight, kLineHeight) << id;
      // The ink may overhang the advance sideways, never the line box.
      EXPECT_GE(f.offsetY, 0) << id;
      EXPECT_LE(f.offsetY + f.height, kLineHeight) << id;
    }
  }
  EXPECT_EQ(used.size(), map_.entries.size()) << "every id in the map is used";
}

TEST_F(GlyphResourcesTest, EveryMarkStaysInsideItsLine) {
  forEachWord([&](const GlyphSet& set, int surah, size_t ayah, size_t, const WordRecords& records, const SourceWord&) {
    for (const LetterRecord& letter : records) {
      for (const MarkRecord& mark : letter.marks) {
        const AtlasFrame& f = frames_.at(mark.glyph);
        int bottom = set.anchor == MarkAnchor::BottomCentre ? mark.offsetY : mark.offsetY - f.contentHeight / 2;
        ASSERT_LE(bottom + f.contentHeight, 0) << set.folder << " " << surah << ":" << ayah;
        ASSERT_GE(bottom, -kLineHeight) << set.folder << " " << surah << ":" << ayah;
      }
    }
  });
}

// A mark of the font glyph `glyphName` that writes `writes` (nothing for a sign that the source
// leaves out) on a letter that writes `letter`.
bool hasMark(const WordRecords& word, const GlyphMap& map, char32_t letter, const std::u32string& writes,
             const std::string& glyphName) {
  for (const LetterRecord& l : word) {
    if (map.entries.at(l.glyph).codePoints != std::u32string(1, letter)) continue;
    for (const MarkRecord& m : l.marks) {
      const GlyphMapEntry& entry = map.entries.at(m.glyph);
      if (entry.codePoints == writes && entry.fontGlyphName == glyphName) return true;
    }
  }
  return false;
}

// Each sign of the Indonesian standard mushaf (tools/glyphs/README.md) on a word that calls for
// it: drawn in the Indonesian set (chapsInaNew), absent from the Madinah set (chapsEnNew).
TEST_F(GlyphResourcesTest, TheIndonesianSetDrawsTheSignsOfTheIndonesianMushaf) {
  const struct {
    const char* convention;
    int surah, ayah, word;
    char32_t letter;
    std::u32string writes;
    const char* glyph;
    bool indonesian;
  } cases[] = {
      {"1:1 ٱللَّهِ: the name of God with a standing fatha", 1, 1, 1, U'\u0644', U"\u064E", "uni0670", true},
      {"2:8 مَن يَقُولُ: a shadda on the ya of idgham with ghunnah", 2, 8, 3, U'\u064A', U"", "uni0651", true},
      {"2:19 ظُلُمَٰتٞ وَرَعۡدٞ: a shadda on the waw of idgham with ghunnah", 2, 19, 6, U'\u0648', U"", "uni0651", true},
      {"18:1 أَنزَلَ: a sukun on the nun of ikhfa", 18, 1, 3, U'\u0646', U"", "uni06E1", true},
      {"2:27 مِنۢ: a sukun with the small meem of iqlab", 2, 27, 4, U'\u0646', U"", "uni06E1", true},
      {"1:1 ٱلرَّحِيمِ: a sukun on the ya of natural madd", 1, 1, 3, U'\u064A', U"", "uni06E1", true},
      {"2:3 يُنفِقُونَ: a sukun on the waw of natural madd", 2, 3, 7, U'\u0648', U"", "uni06E1", true},
      {"18:1 عِوَجَاۜ: a sukun on the alif of natural madd", 18, 1, 10, U'\u0627', U"", "uni06E1", true},
      {"18:1 لَّهُۥ: the pronoun's long u as an inverted damma", 18, 1, 9, U'\u0647', U"\u064F\u06E5", "uni0657", true},
      {"2:27 بِهِۦٓ: the pronoun's long i as a standing kasra", 2, 27, 11, U'\u0647', U"\u0650\u06E6", "uni0656", true},
      {"2:27 فِي ٱلۡأَرۡضِ: no sukun on a ya dropped before hamzat al-wasl", 2, 27, 15, U'\u064A', U"", "uni06E1", false},
      {"2:27 أَن يُوصَلَ: no sukun on a nun of idgham", 2, 27, 12, U'\u0646', U"", "uni06E1", false},
      {"18:1 عِوَجَاۜ: the saktah as the word sakta", 18, 1, 10, U'\u0627', U"\u06DC", "uni08DD", true},
      {"83:14 بَلۡۜ: the saktah as the word sakta", 83, 14, 1, U'\u0644', U"\u06DC", "uni08DD", true},
      {"2:245 وَيَبۡصُۜطُ: a small seen inside a word is no saktah", 2, 245, 13, U'\u0635', U"\u06DC", "uni08DD", false},
  };
  for (const auto& c : cases) {
    const WordRecords& indonesian = sets_[0].surahs[c.surah - 1][c.ayah - 1][c.word];
    const WordRecords& madinah = sets_[1].surahs[c.surah - 1][c.ayah - 1][c.word];
    EXPECT_EQ(hasMark(indonesian, map_, c.letter, c.writes, c.glyph), c.indonesian) << c.convention;
    EXPECT_FALSE(hasMark(madinah, map_, c.letter, c.writes, c.glyph)) << c.convention;
  }
}

// The sukun of iqlab sits above the small meem, not on it (the font gives it no place there).
TEST_F(GlyphResourcesTest, TheSukunOfIqlabStandsAboveTheSmallMeem) {
  const LetterRecord& noon = sets_[0].surahs[1][26][4][1];  // 2:27 مِنۢ
  ASSERT_EQ(map_.entries.at(noon.glyph).codePoints, U"\u0646");
  const MarkRecord* meem = nullptr;
  const MarkRecord* sukun = nullptr;
  for (const MarkRecord& m : noon.marks) {
    if (map_.entries.at(m.glyph).codePoints == U"\u06E2") meem = &m;
    if (map_.entries.at(m.glyph).codePoints.empty()) sukun = &m;
  }
  ASSERT_TRUE(meem && sukun);
  // Bottom-centre anchors, y up: the sukun's bottom at or above the meem's top.
  EXPECT_GE(sukun->offsetY, meem->offsetY + frames_.at(meem->glyph).contentHeight);
}

// The Indonesian set's saktah word stands over the gap after its word: its middle beyond the
// left end of the word's last letter, where the ayah view leaves the widened room.
TEST_F(GlyphResourcesTest, TheSaktahWordStandsOverTheGapAfterItsWord) {
  const struct { int surah, ayah, word; } places[] = {{18, 1, 10}, {36, 52, 5}, {69, 28, 3}, {75, 27, 1}, {83, 14, 1}};
  for (const auto& p : places) {
    const LetterRecord& last = sets_[0].surahs[p.surah - 1][p.ayah - 1][p.word].back();
    const MarkRecord* sign = nullptr;
    for (const MarkRecord& m : last.marks) {
      if (map_.entries.at(m.glyph).fontGlyphName == "uni08DD") sign = &m;
    }
    ASSERT_TRUE(sign) << p.surah << ":" << p.ayah;
    EXPECT_LT(sign->offsetX, -frames_.at(last.glyph).contentWidth) << p.surah << ":" << p.ayah;
    EXPECT_NE(std::find(widenedMarkIds().begin(), widenedMarkIds().end(), sign->glyph), widenedMarkIds().end());
  }
}

TEST_F(GlyphResourcesTest, FixedLayoutRulesOnlyMeetGlyphsTheySuit) {
  const std::vector<int>& widened = widenedMarkIds();
  forEachWord([&](const GlyphSet& set, int surah, size_t ayah, size_t, const WordRecords& records, const SourceWord&) {
    for (size_t l = 0; l < records.size(); ++l) {
      for (const MarkRecord& mark : records[l].marks) {
        EXPECT_EQ(unusedMarkIds().count(mark.glyph), 0u) << mark.glyph;
        bool isWidened = std::find(widened.begin(), widened.end(), mark.glyph) != widened.end();
        // The extra room falls between words, never inside one.
        if (isWidened) {
          EXPECT_EQ(l + 1, records.size()) << set.folder << " " << surah << ":" << ayah;
        }
      }
      EXPECT_LE(records[l].type, 8);
    }
  });
  for (int id : widened) {
    auto entry = map_.entries.find(id);
    if (entry == map_.entries.end()) continue;
    ASSERT_TRUE(entry->second.mark) << id;
    ASSERT_EQ(entry->second.codePoints.size(), 1u) << id;
    char32_t c = entry->second.codePoints[0];
    EXPECT_TRUE(c >= 0x06D6 && c <= 0x06DC) << "widened id " << id << " is not a pause mark";
  }
}

TEST_F(GlyphResourcesTest, TheTwiceAtlasHasTheSameFramesInDesignUnitsWithItsInkInPlace) {
  AtlasFrames frames2x;
  std::string texture2x, error;
  ASSERT_TRUE(readAtlasPlist(std::string(QR_RESOURCE_ROOT) + "/res/glyphspacker@2x.plist", frames2x, texture2x, error))
      << error;
  Image atlas2x;
  ASSERT_TRUE(readPng(std::string(QR_RESOURCE_ROOT) + "/res/glyphspacker@2x.png", atlas2x, error)) << error;
  EXPECT_EQ(texture2x, "glyphspacker.png");  // the 1x name, mapped to the scaled file
  ASSERT_EQ(frames2x.size(), frames_.size());
  for (const auto& [id, f] : frames_) {
    ASSERT_TRUE(frames2x.count(id)) << id;
    const AtlasFrame& g = frames2x.at(id);
    EXPECT_EQ(g.contentWidth, 2 * f.contentWidth) << id;
    EXPECT_EQ(g.contentHeight, 2 * f.contentHeight) << id;
    EXPECT_TRUE(g.x >= 0 && g.y >= 0 && g.x + g.width <= atlas2x.width && g.y + g.height <= atlas2x.height) << id;
    if (f.width == 0) continue;
    // The ink covers the same box in design units, give or take a pixel of the 1x rendering.
    EXPECT_NEAR(g.offsetX, 2 * f.offsetX, 2) << id;
    EXPECT_NEAR(g.offsetY, 2 * f.offsetY, 2) << id;
    EXPECT_NEAR(g.offsetX + g.width, 2 * (f.offsetX + f.width), 2) << id;
    EXPECT_NEAR(g.offsetY + g.height, 2 * (f.offsetY + f.height), 2) << id;
  }
}

}  // namespace
}  // namespace glyphs
