#include "quran_text.h"

#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "utf8.h"

namespace tajweed {

std::u32string utf8ToU32(const std::string& text) { return utf8::decode(text); }

std::string u32ToUtf8(const std::u32string& text) { return utf8::encode(text); }

QuranText loadQuranJson(const std::string& path) {
    std::ifstream in(path);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        std::cerr << "tajweed: cannot read the Quran text from " << path << "\n";
        return {};
    }
    QuranText surahs;
    for (const auto& surah : doc) {
        std::vector<std::u32string> ayahs;
        if (surah.contains("verses") && surah["verses"].is_array())
            for (const auto& verse : surah["verses"])
                if (verse.contains("text") && verse["text"].is_string()) ayahs.push_back(utf8ToU32(verse["text"].get<std::string>()));
        surahs.push_back(std::move(ayahs));
    }
    return surahs;
}

}  // namespace tajweed
