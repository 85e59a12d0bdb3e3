#pragma once
// Turns a surah's glyph file, transliteration file and translation file into the text model.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "quran/new_ayat.h"

class GlobalVariables;

class QuranGenerator {
 public:
  // A loader reading the settings of `globals`, which must outlive it.
  explicit QuranGenerator(const GlobalVariables& globals) : globals_(globals) {}

  // "chapsInaNew/" for mushafType 1, "chapsEnNew/" otherwise.
  std::string getChapsFolder() const;
  // The surah's ayahs in order; the caller owns them. Empty when the glyph file is missing.
  SurahAyats generateSurah(int surah);
  SurahAyats generateSurahBrutal(int surah);
  // The downloaded translation that a generation could not read (missing, empty, not a file,
  // oversized or with a line past the bound), in whose place the shipped English one came; 0 when
  // none. Taking it clears it, so that the reader is told once.
  int takeUnreadableTranslation() { return std::exchange(unreadableTranslation_, 0); }
  // The translation whose lines the last generation holds: the chosen one, or the shipped English
  // one where the chosen one is not on the machine or cannot be read. The loader never changes the
  // setting: keeping the shown one is for its caller to decide.
  int shownTranslation() const { return shownTranslation_; }

  // Walks a glyph-file buffer into ayahs, taking the text lines by ayah number. Complete ayahs
  // are kept; a record cut off by the end of the buffer is dropped with a log line.
  static SurahAyats parseGlyphRecords(const std::vector<uint8_t>& bytes, int surah,
                                      const std::vector<std::string>& transliterationLines,
                                      const std::vector<std::string>& translationLines);

 private:
  // The text lines of the surah for the current settings. The translation falls back to 27 when
  // the chosen one is not present.
  std::vector<std::string> readTransliterationLines(int surah);
  std::vector<std::string> readTranslationLines(int surah);
  // The ayahs' Unicode text from "arabic/<n>.dat", by ayah number.
  static void addArabicText(SurahAyats& ayats, int surah);

  const GlobalVariables& globals_;
  int unreadableTranslation_ = 0;
  int shownTranslation_ = 0;
};
