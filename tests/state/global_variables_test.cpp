#include "state/global_variables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <variant>

#include "engine/run/application.h"
#include "global_state_fixture.h"
#include "log_capture.h"
#include "state/device_language.h"

namespace {

TEST_F(GlobalStateTest, FreshStoreGivesTheDefaults) {
  const GlobalVariables& g = start();
  EXPECT_FALSE(g.settings.madd2);
  for (bool rule : {g.settings.madd246, g.settings.madd5, g.settings.madd6, g.settings.idgham, g.settings.ikhfa,
                    g.settings.iqlab, g.settings.qalqalah, g.settings.ghunnah, g.settings.idghambilaghunnah}) {
    EXPECT_TRUE(rule);
  }
  EXPECT_TRUE(g.settings.tajweed);
  EXPECT_FLOAT_EQ(g.settings.arabicZoom, 1.0f);
  EXPECT_FLOAT_EQ(g.settings.latinZoom, 0.8f);
  EXPECT_TRUE(g.settings.showTransliteration);
  EXPECT_TRUE(g.settings.showTranslation);
  EXPECT_EQ(g.settings.translation, 27);
  EXPECT_EQ(g.settings.transliterationStyle, TransliterationStyle::Indonesian);
  EXPECT_EQ(g.settings.mushafType, 1);
  EXPECT_EQ(g.settings.repeatMode, 0);
  EXPECT_EQ(g.featuredSurah, QR_FEATURED_SURAH);
  ASSERT_NE(g.featuredSurahEntity, nullptr);
  EXPECT_EQ(g.featuredSurahEntity->number, QR_FEATURED_SURAH);
}

TEST_F(GlobalStateTest, InterfaceLanguageFollowsTheDeviceUntilSaved) {
  GlobalVariables* g = &start(LanguageType::INDONESIAN);
  EXPECT_EQ(g->settings.uiLanguage, 0);
  EXPECT_EQ(g->uiLanguageCode(), "ina");
  EXPECT_EQ(g->uiStrings->getString("yes"), "Ya");

  g = &start(LanguageType::OTHER);  // second start, nothing saved: follows the device
  EXPECT_EQ(g->settings.uiLanguage, 1);
  EXPECT_EQ(g->uiStrings->getString("yes"), "Yes");

  g->saveSetting();
  g = &start(LanguageType::INDONESIAN);  // the stored choice now holds
  EXPECT_EQ(g->settings.uiLanguage, 1);
  EXPECT_EQ(g->uiLanguageCode(), "en");
}

TEST_F(GlobalStateTest, LanguageChosenAtTheStartWinsAndIsStored) {
  start(LanguageType::ENGLISH).saveSetting();  // English stored
  GlobalVariables* g = &start(LanguageType::ENGLISH, LanguageType::INDONESIAN);
  EXPECT_EQ(g->settings.uiLanguage, 0);
  EXPECT_EQ(g->uiStrings->getString("yes"), "Ya");
  EXPECT_EQ(store->getIntegerForKey("language", -1), 0);
  EXPECT_EQ(store->getStringForKey("translation", ""), "");  // only what changed is written

  g = &start(LanguageType::ENGLISH);  // later starts without the option keep it
  EXPECT_EQ(g->settings.uiLanguage, 0);
  g = &start(LanguageType::INDONESIAN, LanguageType::ENGLISH);
  EXPECT_EQ(g->settings.uiLanguage, 1);
}

// Each stored value that the app itself could not have written, and what a start makes of it:
// brought back within what the app stores, with one log line naming the key; values the app can
// store are kept as they are, without a line.
TEST_F(GlobalStateTest, OutOfRangeStoredValuesAreCorrectedWithOneLogLineEach) {
  using Stored = std::variant<int, float, std::string>;
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* key;
    Stored stored;
    float shown;  // the field's value after the start
    bool corrected;
  };
  // clang-format off
  const Case cases[] = {
      {"arabiczoom", 50.0f, 2.0f, true},     {"arabiczoom", -2.3f, 0.3f, true},
      {"arabiczoom", 1e30f, 2.0f, true},     {"arabiczoom", -inf, 0.3f, true},
      {"arabiczoom", 100, 2.0f, true},       {"arabiczoom", 0.3f, 0.3f, false},
      {"arabiczoom", 2.0f, 2.0f, false},     {"arabiczoom", "big", 1.0f, false},
      {"arabiczoom", "1.5x", 1.0f, false},   {"latinzoom", 100.0f, 1.5f, true},
      {"latinzoom", 0.0f, 0.5f, true},       {"latinzoom", 0.5f, 0.5f, false},
      {"latinzoom", 1.5f, 1.5f, false},      {"language", 5, 1, true},
      {"language", 1, 1, false},             {"language", -3, 0, false},
      {"language", 2, 1, true},              {"translation", 41, 27, true},
      {"translation", "40x", 27, false},     {"translation", 0, 27, true},
      {"translation", 500, 27, true},        {"translation", 101, 101, false},
      {"translation", "x", 27, false},       {"mushaf_type", 2, 1, true},
      {"mushaf_type", -1, 1, true},          {"mushaf_type", 0, 0, false},
      {"theme", 2, 0, true},                 {"theme", -1, 0, true},
      {"theme", 1, 1, false},                {"theme", "dark", 0, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " +
                 std::visit([](const auto& v) { return ::testing::PrintToString(v); }, c.stored));
    start().saveSetting();
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int>) store->setIntegerForKey(c.key, v);
          if constexpr (std::is_same_v<T, float>) store->setFloatForKey(c.key, v);
          if constexpr (std::is_same_v<T, std::string>) store->setStringForKey(c.key, v);
        },
        c.stored);
    store->flush();

    testsupport::LogCapture log;
    const GlobalVariables& g = start(LanguageType::ENGLISH);
    const std::string key = c.key;
    const float shown = key == "arabiczoom"    ? g.settings.arabicZoom
                        : key == "latinzoom"   ? g.settings.latinZoom
                        : key == "language"    ? float(g.settings.uiLanguage)
                        : key == "translation" ? float(g.settings.translation)
                        : key == "theme"       ? float(g.settings.theme)
                                               : float(g.settings.mushafType);
    EXPECT_FLOAT_EQ(shown, c.shown);
    int lines = 0;
    for (const std::string& line : log.lines) lines += line.find("settings: stored " + key + " ") != std::string::npos;
    EXPECT_EQ(lines, c.corrected ? 1 : 0);
    EXPECT_FALSE(g.uiLanguageCode().empty());
  }
}

// The stored format: every setting under its key and type, written when it changes and only
// then; the first save also writes the interface language, which then stops following the device.
TEST_F(GlobalStateTest, AChangeStoresItsOwnKeyOnly) {
  using R = ReaderSettings;
  struct Case {
    const char* key;
    std::function<void(R&)> change;
    std::string stored;  // as the store's text reader gives it back
  };
  const auto off = [](bool R::*member) { return [member](R& s) { s.*member = false; }; };
  // clang-format off
  const std::vector<Case> cases = {
      {"madd2", [](R& s) { s.madd2 = true; }, "1"},
      {"madd246", off(&R::madd246), "0"},               {"madd5", off(&R::madd5), "0"},
      {"madd6", off(&R::madd6), "0"},                   {"idgham", off(&R::idgham), "0"},
      {"ikhfa", off(&R::ikhfa), "0"},                   {"iqlab", off(&R::iqlab), "0"},
      {"qalqalah", off(&R::qalqalah), "0"},             {"ghunnah", off(&R::ghunnah), "0"},
      {"idghambilaghunnah", off(&R::idghambilaghunnah), "0"},
      {"tajweed", off(&R::tajweed), "0"},
      {"arabiczoom", [](R& s) { s.arabicZoom = 1.5f; }, "1.5"},
      {"latinzoom", [](R& s) { s.latinZoom = 0.6f; }, "0.6"},
      {"showtransliteration", off(&R::showTransliteration), "0"},
      {"showtranslation", off(&R::showTranslation), "0"},
      {"translation", [](R& s) { s.translation = 85; }, "85"},
      {"isTransliterationIna", [](R& s) { s.transliterationStyle = TransliterationStyle::English; }, "0"},
      {"mushaf_type", [](R& s) { s.mushafType = 0; }, "0"},
      {"repeatmode", [](R& s) { s.repeatMode = 2; }, "2"},
      {"repeatfrom", [](R& s) { s.repeatFrom = 5; }, "5"},  {"repeatto", [](R& s) { s.repeatTo = 12; }, "12"},
      {"repeatrounds", [](R& s) { s.repeatRounds = -1; }, "-1"},
      {"repeatpause", [](R& s) { s.repeatPause = 4; }, "4"},
      {"recitationspeed", [](R& s) { s.recitationSpeed = 1.25f; }, "1.25"},
      {"theme", [](R& s) { s.theme = Theme::Night; }, "1"},
  };
  // clang-format on
  std::vector<std::string> keys = {"language"};
  for (const Case& c : cases) keys.push_back(c.key);
  std::vector<std::string> tableKeys;
  for (const SettingField& field : settingFields()) tableKeys.push_back(field.key);
  EXPECT_EQ(tableKeys, keys) << "the stored keys, in their order";

  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::filesystem::remove(dir + "settings.db");
    GlobalVariables& g = start(LanguageType::INDONESIAN);
    c.change(g.settings);
    g.saveSetting();
    stop();
    engine::SettingsStore reader(dir + "settings.db");
    for (const std::string& key : keys) {
      const std::string expected = key == c.key ? c.stored : key == "language" ? "0" : "";
      EXPECT_EQ(reader.getStringForKey(key, ""), expected) << key;
    }
  }
}

// Earlier versions stored the transliteration as a bool; it reads as the same style.
TEST_F(GlobalStateTest, AStoredTransliterationBoolReadsAsTheSameStyle) {
  for (const auto& [stored, style] :
       {std::pair{"false", TransliterationStyle::English}, std::pair{"true", TransliterationStyle::Indonesian}}) {
    start();
    store->setStringForKey("isTransliterationIna", stored);
    store->flush();
    EXPECT_EQ(start().settings.transliterationStyle, style) << stored;
    store->setBoolForKey("isTransliterationIna", style == TransliterationStyle::Indonesian);
    store->flush();
    EXPECT_EQ(start().settings.transliterationStyle, style) << stored;
  }
}

TEST_F(GlobalStateTest, SettingsSurviveARestart) {
  GlobalVariables* g = &start();
  g->settings.madd5 = false;
  g->settings.latinZoom = 1.2f;
  g->settings.translation = 64;
  g->saveSetting();
  g = &start();
  EXPECT_FALSE(g->settings.madd5);
  EXPECT_FLOAT_EQ(g->settings.latinZoom, 1.2f);
  EXPECT_EQ(g->settings.translation, 64);
}

TEST_F(GlobalStateTest, CatalogueOrderAndLookup) {
  const GlobalVariables& g = start();
  ASSERT_EQ(g.translationList.size(), 100u);
  EXPECT_EQ(g.translationList[39]->id, 40);
  EXPECT_EQ(g.translationList[40]->id, 42);
  for (size_t i = 1; i < g.translationList.size(); ++i) {
    EXPECT_LT(g.translationList[i - 1]->id, g.translationList[i]->id);
  }
  EXPECT_EQ(g.getTranslation(41), nullptr);
  EXPECT_EQ(g.getTranslation(0), nullptr);
  EXPECT_EQ(g.getTranslation(101), g.translationList.back().get());
  EXPECT_EQ(g.getTranslation(27)->name, "English - Saheeh International");
  EXPECT_EQ(g.getTranslation(40)->name, "Indonesian");
  EXPECT_EQ(g.getTranslation(43)->name, "Japanese");
  EXPECT_EQ(g.getTranslation(44)->name, "Korean");
}

// The language of every id, and the Latin-script choice that follows from it.
TEST_F(GlobalStateTest, CatalogueLanguagesAndLatinScript) {
  struct Range {
    int first, last;
    const char* language;
  };
  const Range ranges[] = {
      {1, 3, "Albanian"},     {4, 5, "Arabic"},      {6, 7, "Azerbaijani"}, {8, 8, "Bengali"},   {9, 10, "Bosnian"},
      {11, 11, "Bulgarian"},  {12, 13, "Chinese"},   {14, 15, "Czech"},     {16, 16, "Divehi"},  {17, 17, "Dutch"},
      {18, 31, "English"},    {32, 32, "French"},    {33, 36, "German"},    {37, 37, "Hausa"},   {38, 39, "Hindi"},
      {40, 40, "Indonesian"}, {42, 42, "Italian"},   {43, 43, "Japanese"},  {44, 44, "Korean"},  {45, 45, "Kurdish"},
      {46, 46, "Malay"},      {47, 48, "Malayalam"}, {49, 49, "Norwegian"}, {50, 60, "Persian"}, {61, 61, "Polish"},
      {62, 62, "Portuguese"}, {63, 63, "Romanian"},  {64, 71, "Russian"},   {72, 72, "Sindhi"},  {73, 73, "Somali"},
      {74, 75, "Spanish"},    {76, 76, "Swahili"},   {77, 77, "Swedish"},   {78, 78, "Tajik"},   {79, 79, "Tamil"},
      {80, 80, "Tatar"},      {81, 81, "Thai"},      {82, 91, "Turkish"},   {92, 99, "Urdu"},    {100, 100, "Uyghur"},
      {101, 101, "Uzbek"},
  };
  const std::set<std::string> latinLanguages = {"Dutch", "English", "German", "Indonesian",
                                                "Malay", "Somali",  "Swahili"};
  GlobalVariables& g = start();
  std::set<std::string> labels;
  for (const Range& range : ranges) {
    for (int id = range.first; id <= range.last; ++id) {
      const TranslationEntity* entry = g.getTranslation(id);
      ASSERT_NE(entry, nullptr) << id;
      const std::string language = range.language;
      const bool bare = id == 40 || id == 43 || id == 44;
      EXPECT_EQ(entry->name.rfind(bare ? language : language + " - ", 0), 0u) << id << " " << entry->name;
      if (bare) {
        EXPECT_EQ(entry->name, language);
      }
      EXPECT_FALSE(entry->flag);
      EXPECT_TRUE(labels.insert(entry->name).second) << "duplicate label " << entry->name;
      g.settings.translation = id;
      EXPECT_EQ(g.isLatinTranslation(), latinLanguages.count(language) == 1) << id;
    }
  }
}

// The file server's translations carry the labels the text generator gave them.
TEST_F(GlobalStateTest, ServedTranslationsKeepTheirLabels) {
  std::ifstream served(QR_SOURCE_DIR "/tools/texts/served_translations.txt");
  if (!served) GTEST_SKIP() << "tools/texts/served_translations.txt is not there";
  const GlobalVariables& g = start();
  std::string line;
  int count = 0;
  while (std::getline(served, line)) {
    if (line.empty()) continue;
    const size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const TranslationEntity* entry = g.getTranslation(std::stoi(line.substr(0, tab)));
    ASSERT_NE(entry, nullptr) << line;
    EXPECT_EQ(entry->name, line.substr(tab + 1));
    ++count;
  }
  EXPECT_GT(count, 0);
}

}  // namespace

namespace {

TEST(DeviceLanguageTest, LocaleTextsMapToLanguages) {
  for (auto [locale, expected] : {std::pair{"id_ID.UTF-8", LanguageType::INDONESIAN},
                                  {"id", LanguageType::INDONESIAN},
                                  {"id-ID", LanguageType::INDONESIAN},
                                  {"ID", LanguageType::INDONESIAN},
                                  {"en_GB@euro", LanguageType::ENGLISH},
                                  {"C", LanguageType::OTHER},
                                  {"ida", LanguageType::OTHER},
                                  {"", LanguageType::OTHER}}) {
    EXPECT_EQ(languageTypeFromLocale(locale), expected) << locale;
  }
}

class NoDelegate : public engine::ApplicationDelegate {
 public:
  bool applicationDidFinishLaunching() override { return true; }
};

TEST(DeviceLanguageTest, TheOptionIsTheChoiceAndTheLocaleEnvironmentTheDevice) {
  struct Case {
    const char* lang;
    const char* lcAll;
    const char* lcMessages;
    const char* envLang;
    LanguageType device, chosen;
  };
  const LanguageType ID = LanguageType::INDONESIAN, EN = LanguageType::ENGLISH, NONE = LanguageType::OTHER;
  const Case cases[] = {
      {"id", "en_US.UTF-8", nullptr, nullptr, EN, ID},      {"en", "id_ID.UTF-8", nullptr, nullptr, ID, EN},
      {nullptr, "id_ID.UTF-8", "en_GB", "en_GB", ID, NONE}, {nullptr, nullptr, "en_GB.UTF-8", "id_ID", EN, NONE},
      {nullptr, "", nullptr, "id_ID.UTF-8", ID, NONE},      {nullptr, nullptr, nullptr, "fr_FR", NONE, NONE},
      {nullptr, nullptr, nullptr, nullptr, NONE, NONE},
  };
  NoDelegate delegate;
  for (const Case& c : cases) {
    auto set = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    set("LC_ALL", c.lcAll);
    set("LC_MESSAGES", c.lcMessages);
    set("LANG", c.envLang);
    engine::Options options;
    if (c.lang) options.appValues[kLanguageOption] = c.lang;
    engine::Application app(delegate, engine::AppInfo{}, options);
    EXPECT_EQ(currentDeviceLanguage(), c.device) << (c.lang ? c.lang : "") << (c.lcAll ? c.lcAll : "");
    EXPECT_EQ(chosenLanguage(), c.chosen) << (c.lang ? c.lang : "");
  }
}

}  // namespace
