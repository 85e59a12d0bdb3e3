/*
 * Loads the Quran text and cuts each ayah into words of normalised code points. Every code point
 * is replaced by exactly one other or kept, so a word's text and its source indexes grow in step.
 * Surah and ayah numbers come from the position in the loaded data, counted from 1.
 */
#include "quran_source.h"

#include "quran_json.h"
#include "unicode_text.h"

namespace glyphs {

namespace {

constexpr char32_t kRubElHizb = 0x06DE;
constexpr char32_t kSajdah = 0x06E9;

void appendWord(SourceAyah& ayah, SourceWord& word) {
  // Empty words are discarded, so leading, trailing or doubled spaces leave no trace.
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
    // A sajdah sign written right after a letter first closes that letter's word; the rub el hizb
    // sign only closes the word it stands in.
    if (c == kSajdah) appendWord(result, word);
    word.text.push_back(normaliseCodePoint(c));
    // Spaces count too: in "ab c" the last letter has index 3.
    word.sourceIndex.push_back(static_cast<int>(i));
    if (c == kRubElHizb || c == kSajdah) appendWord(result, word);
  }
  appendWord(result, word);
  return result;
}

bool loadQuranText(const std::string& path, QuranText& text, std::string& error) {
  quranjson::Surahs surahs;
  if (!quranjson::load(path, "", surahs, error)) return false;
  text.assign(kSurahCount, {});
  for (int s = 0; s < kSurahCount; ++s) {
    for (const quranjson::Ayah& ayah : surahs[s]) {
      const int number = static_cast<int>(text[s].size()) + 1;
      text[s].push_back(normaliseAyah(s + 1, number, decodeUtf8(ayah.arabic)));
    }
  }
  return true;
}

}  // namespace glyphs
