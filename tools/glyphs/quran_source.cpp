#include "quran_source.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "unicode_text.h"

namespace glyphs {

namespace {

constexpr char32_t kRubElHizb = 0x06DE;
constexpr char32_t kSajdah = 0x06E9;

void appendWord(SourceAyah& ayah, SourceWord& word) {
    if (!word.text.empty()) ayah.words.push_back(std::move(word));
    word = SourceWord{};
}

}  // namespace

char32_t normaliseCodePoint(char32_t c) {
    switch (c) {
        case 0x0657: return 0x08F0;  // open (sequential) fathatan
        case 0x065E: return 0x08F1;  // open dammatan
        case 0x0656: return 0x08F2;  // open kasratan
        case 0x0652: return 0x06DF;  // letter never pronounced: small high rounded zero
        case 0x2009: return 0x0640;  // carrier of the marks in 2:72: a tatweel, as elsewhere in the text
        default: return c;
    }
}

SourceAyah normaliseAyah(int surah, int ayah, const std::u32string& original) {
    SourceAyah result;
    result.surah = surah;
    result.ayah = ayah;
    result.original = original;
    SourceWord word;
    for (size_t i = 0; i < original.size(); ++i) {
        char32_t c = original[i];
        if (c == U' ') {
            appendWord(result, word);
            continue;
        }
        if (c == kSajdah) appendWord(result, word);
        word.text.push_back(normaliseCodePoint(c));
        word.sourceIndex.push_back(static_cast<int>(i));
        if (c == kRubElHizb || c == kSajdah) appendWord(result, word);
    }
    appendWord(result, word);
    return result;
}

bool loadQuranText(const std::string& path, QuranText& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_array() || json.size() != kSurahCount) {
        error = path + " is not a list of 114 surahs";
        return false;
    }
    text.assign(kSurahCount, {});
    int ayahs = 0;
    for (const auto& surah : json) {
        int number = surah.value("id", 0);
        if (number < 1 || number > kSurahCount || !surah.contains("verses") || !surah["verses"].is_array() ||
            !text[number - 1].empty()) {
            error = path + ": bad surah entry " + std::to_string(number);
            return false;
        }
        for (const auto& verse : surah["verses"]) {
            if (!verse.contains("text") || !verse["text"].is_string()) {
                error = path + ": surah " + std::to_string(number) + " has a verse without text";
                return false;
            }
            int ayah = static_cast<int>(text[number - 1].size()) + 1;
            text[number - 1].push_back(normaliseAyah(number, ayah, decodeUtf8(verse["text"].get<std::string>())));
            ++ayahs;
        }
    }
    if (ayahs != kAyahCount) {
        error = path + " holds " + std::to_string(ayahs) + " ayahs, not 6236";
        return false;
    }
    return true;
}

}  // namespace glyphs
