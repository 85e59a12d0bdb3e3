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
                                                "recitation_missing_formula",
                                                "rating_title",
                                                "rating_message",
                                                "rating_later",
                                                "rating_no",
                                                "downloading_translation",
                                                "loading"};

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
    if (en.count(key)) {
      EXPECT_EQ(places(text), places(en.at(key))) << key;
    }
  }
  EXPECT_EQ(places(en.at("download_recitation_question")), (std::multiset<std::string>{"{count}", "{surah}"}));
}

// The few texts that are the same in both languages: names, and words both languages share.
const std::set<std::string> kSameInBoth = {
    "rating_title",  // the app's name
    // numbers with signs: a range of ayahs, one still open, a speed
    "repeat_range_from_to",
    "repeat_range_from",
    "recitation_speed",
    "language_bengali",
    "language_divehi",
    "language_hausa",
    "language_hindi",
    "language_malayalam",
    "language_sindhi",
    "language_somali",
    "language_swahili",
    "language_tajik",
    "language_tamil",
    "language_tatar",
    "language_thai",
    "language_urdu",
    "language_uzbek",
    "language_choice_ina",  // each interface language named in its own
    "language_choice_en",
};

TEST(UiStrings, EveryTextDiffersBetweenTheLanguagesSaveTheFewThatAreTheSame) {
  const auto en = readStringDictionary(kResDir + "string_en.plist");
  for (const auto& [key, text] : readStringDictionary(kResDir + "string_ina.plist")) {
    if (!en.count(key)) continue;
    EXPECT_EQ(text == en.at(key), kSameInBoth.count(key) == 1) << key << ": \"" << text << "\"";
  }
}

std::vector<std::string> readVirtuesTexts(const std::string& language) {
  pugi::xml_document doc;
  const std::string path = kResDir + "keutamaan_18_" + language + ".plist";
  EXPECT_TRUE(doc.load_file(path.c_str())) << path;
  std::vector<std::string> texts;
  for (pugi::xml_node s : doc.child("plist").child("array").children("string")) texts.push_back(s.text().get());
  return texts;
}

// The English texts tell the same hadiths as the Indonesian ones: text by text, the same narrators
// in the same order (as each language writes their names), the same collections and numbers, and
// as many paragraphs.
TEST(VirtuesTexts, TheEnglishTextsCarryTheSameChainsAndSourcesAsTheIndonesian) {
  struct Name {
    const char* indonesian;
    const char* english;
  };
  // clang-format off
  const std::vector<std::vector<Name>> chains = {
      {{"Imam Muslim", "Imam Muslim"}, {"Muhammad bin al-Mutsanna", "Muhammad ibn al-Muthanna"},
       {"Mu'adz bin Hisyam", "Mu'adh ibn Hisham"}, {"dari ayahnya", "from his father"}, {"Qatadah", "Qatadah"},
       {"Salim bin Abil Ja'd", "Salim ibn Abi al-Ja'd"}, {"Ma'dan bin Abi Thalhah al-Ya'mari", "Ma'dan ibn Abi Talhah al-Ya'mari"},
       {"Abu ad-Darda'", "Abu al-Darda'"}, {"Shahih", "Sahih"}, {"Kitab Shalat al-Musafirin", "Book of the Prayer of Travellers"},
       {"no. 809", "no. 809"}, {"Abu Dawud no. 4323", "Abu Dawud, no. 4323"}, {"Adam", "Adam"},
       {"Muslim no. 2946", "Muslim, no. 2946"}, {"Hisyam bin 'Amir", "Hisham ibn 'Amir"}, {"Ashabul Kahfi", "Ashab al-Kahf"}},
      {{"Abu Hasyim", "Abu Hashim"}, {"Abu Mijlaz", "Abu Mijlaz"}, {"Qais bin 'Ubad", "Qays ibn 'Ubad"},
       {"Abu Sa'id al-Khudri", "Abu Sa'id al-Khudri"}, {"al-Hakim dalam al-Mustadrak", "al-Hakim in al-Mustadrak"},
       {"al-Baihaqi dalam as-Sunan al-Kubra", "al-Bayhaqi in al-Sunan al-Kubra"}, {"Syaikh al-Albani", "Shaykh al-Albani"},
       {"Shahih al-Jami' ash-Shaghir no. 6470", "Sahih al-Jami' al-Saghir, no. 6470"}},
      {{"Abu ad-Darda'", "Abu al-Darda'"}, {"Imam Muslim (no. 809)", "Imam Muslim (no. 809)"}, {"Syu'bah", "Shu'bah"},
       {"Qatadah", "Qatadah"}, {"Syu'bah", "Shu'bah"}, {"Hammam", "Hammam"}, {"Abu ad-Darda'", "Abu al-Darda'"},
       {"Ahmad dalam al-Musnad", "Ahmad in al-Musnad"}},
  };
  // clang-format on
  const std::vector<std::string> ina = readVirtuesTexts("ina"), en = readVirtuesTexts("en");
  ASSERT_EQ(ina.size(), 3u);
  ASSERT_EQ(en.size(), 3u);
  auto inOrder = [](const std::string& text, const std::vector<Name>& names, bool english) {
    std::size_t at = 0;
    for (const Name& name : names) {
      const std::string wanted = english ? name.english : name.indonesian;
      at = text.find(wanted, at);
      if (at == std::string::npos) return "lacks, or not in order: " + wanted;
      at += wanted.size();
    }
    return std::string();
  };
  auto paragraphs = [](const std::string& text) {
    std::size_t count = 1;
    for (std::size_t at = text.find("\n\n"); at != std::string::npos; at = text.find("\n\n", at + 2)) ++count;
    return count;
  };
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(inOrder(ina[i], chains[i], false), "") << "Indonesian text " << i;
    EXPECT_EQ(inOrder(en[i], chains[i], true), "") << "English text " << i;
    EXPECT_EQ(paragraphs(ina[i]), paragraphs(en[i])) << "text " << i;
    // Each narration names its narrator with the blessing, and its collection.
    EXPECT_NE(ina[i].find("radhiyallahu 'anhu"), std::string::npos) << i;
    EXPECT_NE(en[i].find("(may Allah be pleased with him)"), std::string::npos) << i;
    EXPECT_NE(ina[i].find("(HR. "), std::string::npos) << i;
    EXPECT_NE(en[i].find("(Narrated by "), std::string::npos) << i;
    // Only ASCII, so that every interface font draws them.
    for (const std::string* text : {&ina[i], &en[i]}) {
      for (unsigned char c : *text) ASSERT_LT(c, 0x80) << "text " << i;
    }
  }
}

}  // namespace
