#pragma once
// The reader's bookmarks: ayahs of the featured surah, kept under one settings key as
// "surah:ayah" words ("18:10 18:60"). Bookmarks of another surah (a data folder shared with a
// build that features another one) are kept as they are and never shown.
#include <string>
#include <vector>

#include "engine/platform/settings_store.h"

class Bookmarks {
 public:
  // The bookmarks stored for `surah`, which has `ayahCount` ayahs. Words that are not a
  // "surah:ayah" pair, or name an ayah the surah does not have, are dropped with a log line.
  // `store` must outlive the object.
  Bookmarks(engine::SettingsStore& store, int surah, int ayahCount);

  bool contains(int ayah) const;
  // The bookmarked ayahs, ascending.
  const std::vector<int>& ayahs() const { return ayahs_; }
  // Bookmarks the ayah, or removes its bookmark; writes and flushes the store at once, so that
  // the change survives the process being killed. Returns whether the ayah is bookmarked now.
  bool toggle(int ayah);

 private:
  void save();

  engine::SettingsStore& store_;
  int surah_;
  int ayahCount_;
  std::vector<int> ayahs_;
  std::vector<std::string> otherSurahs_;  // words of other surahs, written back unchanged
};
