// The loader over small hand-made glyph and text files in a temporary resource folder.
#include "quran/quran_generator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "global_state_fixture.h"
#include "log_capture.h"

namespace {

using testsupport::writeFile;

// Surah 3 of the fixture: four one-letter ayahs, glyphs 11..14 in one glyph set, 21..24 in the other.
class QuranGeneratorTest : public GlobalStateTest {
 protected:
  void SetUp() override {
    GlobalStateTest::SetUp();
    writeFile(dir + "chapsInaNew/3.res", std::string("\1\x0b\0\n\1\x0c\0\n\1\x0d\0\n\1\x0e\0\n", 16));
    writeFile(dir + "chapsEnNew/3.res", std::string("\1\x15\0\n\1\x16\0\n\1\x17\0\n\1\x18\0\n", 16));
    writeFile(dir + "inatransliteration/3.dat", "<b>bis</b>mi\r\nina2\nina3\nina4\n");
    writeFile(dir + "transliteration/3.dat", "en1\nen2\nen3\nen4");
    writeFile(dir + "translations/27/003.dat", "In the name\r\nsecond\r\nthird\r\nfourth\r\n");
    writeFile(dir + "translations/40/003.dat", "satu\ndua\ntiga\n\nempat\n");
  }

  SurahAyats generate() { return QuranGenerator(*globals).generateSurah(3); }

  static std::vector<std::string> translations(const SurahAyats& ayats) {
    std::vector<std::string> lines;
    for (const auto& ayah : ayats) lines.push_back(ayah->translation);
    return lines;
  }

  int storedTranslation() { return engine::SettingsStore(dir + "settings.db").getIntegerForKey("translation", -1); }
};

TEST_F(QuranGeneratorTest, GlyphSetFolderFollowsMushafType) {
  GlobalVariables& g = start();
  ASSERT_EQ(g.settings.mushafType, 1);
  SurahAyats ayats = generate();
  ASSERT_EQ(ayats.size(), 4u);
  EXPECT_EQ(ayats[0]->words[0]->huruf[0]->glyph, 11);

  g.settings.mushafType = 0;
  EXPECT_EQ(QuranGenerator(g).getChapsFolder(), "chapsEnNew/");
  ayats = generate();
  ASSERT_EQ(ayats.size(), 4u);
  EXPECT_EQ(ayats[3]->words[0]->huruf[0]->glyph, 24);
}

TEST_F(QuranGeneratorTest, TransliterationStyleAndCleanLines) {
  GlobalVariables& g = start();
  SurahAyats ayats = generate();
  EXPECT_EQ(ayats[0]->transliteration, "bismi");  // no markup, no carriage return
  EXPECT_EQ(ayats[3]->transliteration, "ina4");
  EXPECT_EQ(translations(ayats), (std::vector<std::string>{"In the name\r", "second\r", "third\r", "fourth\r"}));

  g.settings.transliterationStyle = TransliterationStyle::English;
  ayats = generate();
  EXPECT_EQ(ayats[3]->transliteration, "en4");  // a file without a final line feed
}

TEST_F(QuranGeneratorTest, ShippedTranslationFortyIsReadWithoutFolders) {
  GlobalVariables& g = start();
  g.settings.translation = 40;
  const SurahAyats ayats = generate();
  EXPECT_EQ(translations(ayats), (std::vector<std::string>{"satu", "dua", "tiga", "empat"}));  // blank line skipped
  EXPECT_EQ(g.settings.translation, 40);
  EXPECT_FALSE(std::filesystem::exists(dir + "Zorvani"));
}

// The loader shows the shipped translation and says so; the setting is its caller's to change.
TEST_F(QuranGeneratorTest, MissingDownloadFallsBackToTwentySevenAndLeavesTheSetting) {
  testsupport::LogCapture log;
  GlobalVariables& g = start();
  g.settings.translation = 18;
  g.saveSetting();
  QuranGenerator generator(g);
  const SurahAyats ayats = generator.generateSurah(3);
  EXPECT_TRUE(std::filesystem::is_directory(dir + "Zorvani/trans/18"));
  EXPECT_EQ(generator.shownTranslation(), 27);
  EXPECT_EQ(g.settings.translation, 18);
  EXPECT_EQ(storedTranslation(), 18);
  EXPECT_EQ(ayats[1]->translation, "second\r");
  EXPECT_TRUE(log.contains("TRANSLASTION FOLDER : " + dir + "Zorvani/trans/18"));
  EXPECT_TRUE(log.contains("TRANSLASTION File exists FALSE : " + dir + "Zorvani/trans/18/003.dat"));
}

TEST_F(QuranGeneratorTest, DownloadedTranslationIsRead) {
  GlobalVariables& g = start();
  writeFile(dir + "Zorvani/trans/85/003.dat", "bir\niki\nuc\ndort\n");
  g.settings.translation = 85;
  QuranGenerator generator(g);
  const SurahAyats ayats = generator.generateSurah(3);
  EXPECT_EQ(translations(ayats), (std::vector<std::string>{"bir", "iki", "uc", "dort"}));
  EXPECT_EQ(generator.shownTranslation(), 85);
}

// What the download manager would fetch again is not read either, and the reader is told once.
TEST_F(QuranGeneratorTest, AFolderAnEmptyFileOrALineTooLongInTheDownloadsPlaceFallsBackAndIsToldOnce) {
  GlobalVariables& g = start();
  std::filesystem::create_directories(dir + "Zorvani/trans/85/003.dat");
  writeFile(dir + "Zorvani/trans/86/003.dat", "");
  writeFile(dir + "Zorvani/trans/87/003.dat", "one\n" + std::string(20000, 'x') + "\nthree\nfour\n");
  for (int id : {85, 86, 87, 88}) {  // 88: no file at all
    g.settings.translation = id;
    QuranGenerator generator(*globals);
    const SurahAyats ayats = generator.generateSurah(3);
    EXPECT_EQ(generator.shownTranslation(), 27) << id;
    EXPECT_EQ(g.settings.translation, id);
    EXPECT_EQ(ayats[0]->translation, "In the name\r") << id;
    EXPECT_EQ(generator.takeUnreadableTranslation(), id);
    EXPECT_EQ(generator.takeUnreadableTranslation(), 0) << "told once";
  }
}

TEST_F(QuranGeneratorTest, UnknownTranslationIdFallsBackWithoutFolders) {
  GlobalVariables& g = start();
  g.settings.translation = 41;
  g.saveSetting();
  QuranGenerator generator(g);
  const SurahAyats ayats = generator.generateSurah(3);
  EXPECT_EQ(generator.shownTranslation(), 27);
  EXPECT_EQ(storedTranslation(), 41);
  EXPECT_EQ(ayats[0]->translation, "In the name\r");
  EXPECT_FALSE(std::filesystem::exists(dir + "Zorvani"));
}

TEST_F(QuranGeneratorTest, MissingOrEmptyGlyphFileGivesNoAyahs) {
  start();
  EXPECT_TRUE(QuranGenerator(*globals).generateSurah(4).empty());
  writeFile(dir + "chapsInaNew/5.res", "");
  EXPECT_TRUE(QuranGenerator(*globals).generateSurah(5).empty());
}

}  // namespace
