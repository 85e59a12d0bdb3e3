#pragma once
// The text an ayah is copied as: its Arabic, the lines the reader has on under it (the
// transliteration, the translation) and a reference such as "Al-Kahfi 18:10", a line each.
#include <string>

#include "quran/new_ayat.h"

struct CopyLines {
  bool transliteration = true;
  bool translation = true;
};

// "Al-Kahfi 18:10".
std::string ayahReference(const std::string& surahName, int surah, int ayah);

// The Arabic, then the chosen lines, then the reference, each ended by a line feed; a line the
// ayah does not have (empty, or the loader's "." for a missing one) is left out, and so are
// carriage returns and spaces at the ends of lines.
std::string ayahCopyText(const NewAyat& ayah, const std::string& surahName, CopyLines lines);
