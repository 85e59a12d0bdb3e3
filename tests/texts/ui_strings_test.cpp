// The UI strings files and the virtues texts as the build copies them into the resources.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace {

const std::string kResDir = std::string(QR_TEST_RESOURCE_ROOT) + "/res/";

// Reads a property list whose root is a dictionary of texts; fails the test on anything else.
std::map<std::string, std::string> readStringDictionary(const std::string& path) {
  std::map<std::string, std::string> texts;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(path.c_str());
  EXPECT_TRUE(parsed) << path << ": " << parsed.description();
  const pugi::xml_node dict = doc.child("plist").child("dict");
  EXPECT_TRUE(dict) << path << ": no root dictionary";
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    const pugi::xml_node value = key.next_sibling();
    EXPECT_STREQ(value.name(), "string") << path << ": key " << key.text().get();
    EXPECT_FALSE(texts.count(key.text().get())) << path << ": key " << key.text().get() << " twice";
    texts[key.text().get()] = value.text().get();
  }
  return texts;
}

// The keys that the dialogs, the exit question, the download questions and the recitation's
// messages ask for.
const std::vector<std::string> kRequiredKeys = {"yes",
                                                "no",
                                                "cancel",
                                                "rate",
                                                "exitmsg",
                                                "connect_fail",
                                                "download_not_found",
                                                "download_no_space",
                                                "download_cannot_save",
                                                "download_not_translation",
                                                "settings_not_saved",
                                                "download_translation",
                                                "setting_translation",
                                                "is_not_downloaded_yet",
                                                "are_you_sure_to_download_now",
                                                "download_recitation",
                                                "download_recitation_question",
                                                "no_recitation",
                                                "recitation_connect_fail",
                                                "recitation_not_found",
                                                "recitation_not_audio",
                                                "recitation_no_space",
                                                "recitation_cannot_save",
                                                "recitation_missing_file",
                                                "recitation_missing_formula"};

TEST(UiStrings, BothLanguagesHoldEveryKeyWithAText) {
  for (const std::string file : {"string_ina.plist", "string_en.plist"}) {
    const auto texts = readStringDictionary(kResDir + file);
    for (const std::string& key : kRequiredKeys) {
      ASSERT_TRUE(texts.count(key)) << file << " lacks " << key;
      EXPECT_FALSE(texts.at(key).empty()) << file << ": " << key;
    }
  }
}

TEST(UiStrings, BothLanguagesHaveTheSameKeys) {
  std::set<std::string> ina, en;
  for (const auto& [key, text] : readStringDictionary(kResDir + "string_ina.plist")) ina.insert(key);
  for (const auto& [key, text] : readStringDictionary(kResDir + "string_en.plist")) en.insert(key);
  EXPECT_EQ(ina, en);
}

// A text that the app fills in ("{ayah}", "{count}", ...) carries the same places in both languages.
TEST(UiStrings, BothLanguagesHaveTheSamePlacesToFillIn) {
  auto places = [](const std::string& text) {
    std::multiset<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
      const std::size_t close = text.find('}', open);
      if (close != std::string::npos) found.insert(text.substr(open, close - open + 1));
    }
    return found;
  };
  const auto en = readStringDictionary(kResDir + "string_en.plist");
  for (const auto& [key, text] : readStringDictionary(kResDir + "string_ina.plist")) {
    if (en.count(key)) EXPECT_EQ(places(text), places(en.at(key))) << key;
  }
  EXPECT_EQ(places(en.at("download_recitation_question")), (std::multiset<std::string>{"{count}", "{surah}"}));
}

TEST(VirtuesTexts, ThreeCitedTextsForSurah18) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((kResDir + "keutamaan_18.plist").c_str()));
  std::vector<std::string> texts;
  for (pugi::xml_node s : doc.child("plist").child("array").children("string")) texts.push_back(s.text().get());
  ASSERT_EQ(texts.size(), 3u);
  for (const std::string& text : texts) {
    EXPECT_GT(text.size(), 300u) << "a paragraph or more: " << text;
    EXPECT_NE(text.find("HR."), std::string::npos) << "names its collection: " << text;
    EXPECT_NE(text.find("radhiyallahu 'anhu"), std::string::npos) << "names its narrator: " << text;
  }
}

}  // namespace
