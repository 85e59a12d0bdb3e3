#include "app/reading_position.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "engine/base/log.h"

namespace {

// "<first ayah> <offset> <selected ayah>", ayahs counted from 1 as readers count them.
const char* kKey = "readingposition";
// No ayah item is anywhere near this tall, even at the largest zoom.
constexpr float kMaxOffset = 100000;

}  // namespace

ReadingPosition ReadingPosition::load(engine::SettingsStore& store, int ayahCount) {
  const std::string stored = store.getStringForKey(kKey, "");
  if (stored.empty()) return {};
  std::istringstream in(stored);
  int first = 0, selected = 0;
  float offset = 0;
  const bool read = static_cast<bool>(in >> first >> offset >> selected) && (in >> std::ws).eof();
  const auto inSurah = [ayahCount](int ayah) { return ayah >= 1 && ayah <= ayahCount; };
  if (!read || !inSurah(first) || !inSurah(selected) || !std::isfinite(offset) || offset < 0 || offset > kMaxOffset) {
    engine::logWarn("reading position %s does not fit this surah of %d ayahs; opening at ayah 1",
                    engine::quoted(stored).c_str(), ayahCount);
    return {};
  }
  return {first - 1, offset, selected - 1};
}

bool ReadingPosition::isStored(engine::SettingsStore& store) { return !store.getStringForKey(kKey, "").empty(); }

void ReadingPosition::save(engine::SettingsStore& store) const {
  char text[64];
  std::snprintf(text, sizeof text, "%d %.1f %d", firstIndex + 1, offset, selectedIndex + 1);
  store.setStringForKey(kKey, text);
  store.flush();
}
