#pragma once
// Where the reader was on the reading page, kept between runs under one settings key: the first
// ayah that reaches into the list's area, how far its top lies above the area's top edge, and
// the selected ayah.
#include "engine/platform/settings_store.h"

struct ReadingPosition {
  int firstIndex = 0;     // 0-based, as the list counts
  float offset = 0;       // points
  int selectedIndex = 0;  // 0-based

  // The stored position; the surah's start when none is stored or when what is stored does not
  // fit a surah of `ayahCount` ayahs (with a log line).
  static ReadingPosition load(engine::SettingsStore& store, int ayahCount);
  // Whether a position has been stored: the reader has read before.
  static bool isStored(engine::SettingsStore& store);
  // Writes the position and flushes the store, so that it survives the process being killed.
  void save(engine::SettingsStore& store) const;

  bool operator==(const ReadingPosition&) const = default;
};
