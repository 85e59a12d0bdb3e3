// Reading quran-json's per-language files (dist/quran*.json): for every surah, the ayahs in
// order with the Arabic text and the one text field that the file adds (a translation or
// the transliteration).
#pragma once

#include <string>
#include <vector>

namespace texts {

struct SourceAyah {
    std::string arabic;
    std::string text;  // translation or transliteration; empty for quran.json
};

// surahs[n - 1] holds the ayahs of surah n.
using SourceSurahs = std::vector<std::vector<SourceAyah>>;

inline constexpr int kSurahCount = 114;
inline constexpr int kAyahCount = 6236;

// Loads one file; `field` is the member that holds the text ("translation",
// "transliteration", or empty for none). Returns false with a message when the file is
// missing or malformed, or does not hold 114 surahs of 6,236 ayahs in order, each with its
// field.
bool loadSourceSurahs(const std::string& path, const std::string& field, SourceSurahs& surahs, std::string& error);

}  // namespace texts
