#pragma once
// The text model of a surah: ayahs of words of glyph letters, each letter with its reading marks.
// Every record owns the records below it; the holder of the ayah list owns the ayahs.
#include <memory>
#include <string>
#include <vector>

struct NewTandaBaca {
  int glyph = 0;        // atlas frame "<glyph>.png"
  int tajweedType = 0;  // 1..8 a tajweed rule, 0 or above 8 none
  int offsetX = 0;      // from the letter's position, in glyph-image units at scale 1
  int offsetY = 0;
};

// Glyph ids of the additional reading marks (tanda baca tambahan), which widen the gap after their
// letter.
inline const std::vector<int> kTandaBacaTambahanIds = {58,  71,  72,  74,  75,  76,  77,  78,  79,  80, 102,
                                                       103, 106, 107, 121, 123, 124, 125, 215, 126, 127};

struct NewHuruf {
  int glyph = 0;
  int tajweedType = 0;
  std::vector<std::unique_ptr<NewTandaBaca>> tandaBaca;  // in file order

  // True for glyph 73 whatever the marks; otherwise whether a mark has this glyph.
  bool containsTandaBaca(int glyph) const;
  // Whether a mark is one of kTandaBacaTambahanIds.
  bool containsTandaBacaTambahan() const;
};

struct NewWords {
  std::vector<std::unique_ptr<NewHuruf>> huruf;  // reading order; never empty once loaded
};

struct NewAyat {
  int surahNumber = 0;
  int ayahNumber = 0;
  bool generated = false;  // set by the ayah view after a layout
  float height = 0;        // height of the laid-out Arabic block
  std::string transliteration = ".";
  std::string translation = ".";
  std::string arabic;  // the ayah's text in Unicode (copied, searched); empty when not shipped
  std::vector<std::unique_ptr<NewWords>> words;  // reading order (rightmost first)
};

// A loaded surah: position i holds ayah i + 1. Destroying it frees every record, so a scene that
// replaces its surah keeps the old list alive until its reading list has been rebuilt:
//   SurahAyats fresh = generator.generateSurah(n);
//   std::swap(ayats, fresh);     // `fresh` now holds the old records
//   list->recreateListViewData();
//   // `fresh` is destroyed at the end of the scope, after the rebuild
using SurahAyats = std::vector<std::unique_ptr<NewAyat>>;

// Whether the surah opens with the formula "In the name of God" before its first ayah: every surah
// but 1 (whose first ayah is the formula itself) and 9.
bool opensWithFormula(int surah);
