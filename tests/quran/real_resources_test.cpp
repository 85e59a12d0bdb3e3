// Every surah of the generated resources loads whole in both glyph sets, its text split into the
// words its glyphs draw.
#include <gtest/gtest.h>

#include <filesystem>

#include "global_state_fixture.h"
#include "quran/arabic_words.h"
#include "quran/quran_generator.h"

namespace {

class RealResourcesTest : public GlobalStateTest {
 protected:
  void SetUp() override {
    GlobalStateTest::SetUp();
    for (const char* folder :
         {"chapsInaNew", "chapsEnNew", "inatransliteration", "transliteration", "translations/27", "arabic"}) {
      if (!std::filesystem::is_directory(std::string(QR_TEST_RESOURCE_ROOT "/") + folder)) {
        GTEST_SKIP() << "the generated resources lack " << folder << "/ under " QR_TEST_RESOURCE_ROOT
                     << "; build the resource targets first";
      }
    }
    engine::FileUtils::getInstance()->setResourceRoot(QR_TEST_RESOURCE_ROOT);
    engine::FileUtils::getInstance()->setSearchPaths({"", "res"});
  }
};

TEST_F(RealResourcesTest, EverySurahInBothGlyphSets) {
  GlobalVariables& g = start();
  QuranGenerator generator(g);
  for (int mushafType : {1, 0}) {
    g.settings.mushafType = mushafType;
    for (int surah = 1; surah <= 114; ++surah) {
      const SurahAyats ayats = generator.generateSurah(surah);
      ASSERT_EQ(int(ayats.size()), g.getSurah(surah)->ayahCount) << generator.getChapsFolder() << surah;
      for (const auto& ayah : ayats) {
        EXPECT_FALSE(ayah->words.empty()) << surah << ":" << ayah->ayahNumber;
        EXPECT_NE(ayah->transliteration, ".") << surah << ":" << ayah->ayahNumber;
        EXPECT_NE(ayah->translation, ".") << surah << ":" << ayah->ayahNumber;
        EXPECT_FALSE(ayah->arabic.empty()) << surah << ":" << ayah->ayahNumber;
        // A match in the text is shown on the word drawn in its place.
        EXPECT_EQ(arabicWords(ayah->arabic).size(), ayah->words.size()) << surah << ":" << ayah->ayahNumber;
      }
    }
  }
  EXPECT_EQ(generator.shownTranslation(), 27);
}

}  // namespace
