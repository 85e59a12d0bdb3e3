#pragma once
// The fixed data of the 114 surahs and of the 30 juz boundaries.
#include <span>

struct SurahRow {
  int number;
  const char* name;  // Indonesian Latin spelling
  int ayahCount;
  int isMadaniyah;
  int revelationOrder;
};

struct SurahAyah {
  int surah;
  int ayah;
};

// Rows for surahs 1..114, in order.
std::span<const SurahRow> surahRows();
// The first ayah of each juz 1..30, in order.
std::span<const SurahAyah> juzStarts();
