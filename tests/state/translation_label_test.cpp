// The translations' names as the interface shows them, and the chooser's filter over the whole
// catalogue with the app's own UI strings.
#include "state/translation_label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/files.h"
#include "state/translation_catalogue.h"

namespace {

class TranslationLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::FileUtils::getInstance()->setResourceRoot(QR_SOURCE_DIR "/resources/res/");
    engine::FileUtils::getInstance()->setSearchPaths({""});
    for (const TranslationRow& row : translationRows()) names.push_back(row.name);
  }

  i18n stringsIn(const std::string& language) {
    i18n strings;
    strings.setLanguage(language);
    strings.loadProperty("string");
    return strings;
  }

  // The catalogue ids of the entries that the query finds.
  std::vector<int> idsFound(const std::string& query, const i18n& strings) {
    std::vector<int> ids;
    for (int position : filterTranslations(names, query, strings)) ids.push_back(translationRows()[position].id);
    return ids;
  }

  std::vector<std::string> names;
};

TEST_F(TranslationLabelTest, TheLanguageIsNamedInTheInterfacesLanguage) {
  const i18n ina = stringsIn("ina"), en = stringsIn("en");
  struct Case {
    const char* name;
    const char* indonesian;
    const char* english;
  };
  const Case cases[] = {
      {"English - Saheeh International", "Inggris - Saheeh International", "English - Saheeh International"},
      {"Indonesian", "Indonesia", "Indonesian"},
      {"Chinese - Ma Jian (Traditional)", "Tionghoa - Ma Jian (Tradisional)", "Chinese - Ma Jian (Traditional)"},
      {"German - A. S. F. Bubenheim and N. Elyas", "Jerman - A. S. F. Bubenheim dan N. Elyas",
       "German - A. S. F. Bubenheim and N. Elyas"},
      {"Russian - Elmir Kuliev (with Abd ar-Rahman as-Saadi's commentaries)",
       "Rusia - Elmir Kuliev (dengan tafsir Abd ar-Rahman as-Sa'di)",
       "Russian - Elmir Kuliev (with Abd ar-Rahman as-Saadi's commentaries)"},
      {"Urdu - Ahmed Ali", "Urdu - Ahmed Ali", "Urdu - Ahmed Ali"},
      {"Klingon - Someone", "Klingon - Someone", "Klingon - Someone"},  // no UI string: kept
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(translationLabel(c.name, ina), c.indonesian) << c.name;
    EXPECT_EQ(translationLabel(c.name, en), c.english) << c.name;
  }
  // Every language of the catalogue has its name in both languages.
  for (const std::string& name : names) {
    const std::string language = name.substr(0, name.find(" - "));
    std::string key = "language_" + language;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(ina.getString(key), key) << language;
    EXPECT_EQ(en.getString(key), language);
  }
}

TEST_F(TranslationLabelTest, TheFilterFindsALanguageOrATranslatorAsTyped) {
  const i18n ina = stringsIn("ina"), en = stringsIn("en");
  const std::vector<int> english = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
  const std::vector<int> all = [&] {
    std::vector<int> ids;
    for (const TranslationRow& row : translationRows()) ids.push_back(row.id);
    return ids;
  }();
  struct Case {
    const char* query;
    const i18n& strings;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {"", en, all},
      {"   ", ina, all},
      {"english", en, english},
      {"ENGLISH", ina, english},     // the English name also finds it under Indonesian
      {"inggris", ina, english},     // and the Indonesian name
      {"inggris", en, {}},           // but an English interface does not know it
      {"eng sah", en, {27}},         // every word begins a word of the name
      {"saheeh english", en, {27}},  // in any order
      {"heeh", en, {}},              // a word is found from its start only
      {"jepang", ina, {43}},
      {"bulac", en, {84}},  // accents need not be typed: "Ali Bulaç"
      {"Bulaç", en, {84}},
      {"yildirim", ina, {90}},  // dotless i: "Suat Yıldırım"
      {"isleri", en, {82}},     // dotted capital I: "Diyanet İşleri"
      {"garcia", ina, {74}},
      {"english ali", en, {18, 31}},  // "Ahmed Ali", "Abdullah Yusuf Ali"
      {"  persian   ayati ", en, {51}},
      {"tionghoa", ina, {12, 13}},
      {"x-y-z", en, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(idsFound(c.query, c.strings), c.ids) << "\"" << c.query << "\"";
}

}  // namespace
