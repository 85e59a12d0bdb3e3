// The Quran text as the generator reads it: quran-json's ayahs, split into words and
// normalised for the font, each code point remembering where it stands in the source ayah.
#pragma once

#include <string>
#include <vector>

namespace glyphs {

struct SourceWord {
  std::u32string text;           // normalised code points of the word
  std::vector<int> sourceIndex;  // per code point: its index in the ayah as quran-json writes it
};

struct SourceAyah {
  int surah = 0;
  int ayah = 0;
  std::u32string original;  // the ayah exactly as it stands in quran-json
  std::vector<SourceWord> words;
};

// surahs[n - 1] holds the ayahs of surah n.
using QuranText = std::vector<std::vector<SourceAyah>>;

inline constexpr int kSurahCount = 114;
inline constexpr int kAyahCount = 6236;

// quran-json writes some marks with the code points of another font's private encoding;
// this gives the standard code point that the font draws (or the code point itself).
char32_t normaliseCodePoint(char32_t c);

// Splits one ayah into words: at spaces, and the rub el hizb sign that opens an ayah and the
// sajdah sign that closes one become words of their own, as the mushaf sets them apart.
SourceAyah normaliseAyah(int surah, int ayah, const std::u32string& original);

// Reads quran-json's dist/quran.json (through the shared reader) and splits every ayah into
// words. Returns false with a message on a missing or malformed file, or one that does not hold
// 114 surahs and 6,236 ayahs.
bool loadQuranText(const std::string& path, QuranText& text, std::string& error);

}  // namespace glyphs
