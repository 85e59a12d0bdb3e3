// The one reader of quran-json's files (dist/quran.json and the per-language quran_*.json): for
// every surah, the ayahs in order with the Arabic text and the one text field that the file adds
// (a translation or the transliteration). Every generator reads the Quran text through it, with
// the known faults of the source mended (source_corrections.h).
#pragma once

#include <string>
#include <vector>

namespace quranjson {

struct Ayah {
  std::string arabic;
  std::string text;  // translation or transliteration; empty for quran.json
};

// surahs[n - 1] holds the ayahs of surah n.
using Surahs = std::vector<std::vector<Ayah>>;

inline constexpr int kSurahCount = 114;
inline constexpr int kAyahCount = 6236;

// Loads one file; `field` is the member that holds the text ("translation",
// "transliteration", or empty for none). Returns false with a message when the file is
// missing or malformed, or does not hold 114 surahs of 6,236 ayahs in order, each with its
// field. The Arabic text comes with the corrections of source_corrections.h applied.
bool load(const std::string& path, const std::string& field, Surahs& surahs, std::string& error);

}  // namespace quranjson
