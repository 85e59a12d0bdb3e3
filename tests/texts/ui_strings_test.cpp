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

// The keys that the dialogs, the exit question and the download question ask for.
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
                                                "are_you_sure_to_download_now"};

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
