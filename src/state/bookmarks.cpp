#include "state/bookmarks.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <sstream>

#include "engine/base/log.h"

namespace {

const char* kKey = "bookmarks";

bool readNumber(std::string_view text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

Bookmarks::Bookmarks(engine::SettingsStore& store, int surah, int ayahCount)
    : store_(store), surah_(surah), ayahCount_(ayahCount) {
  std::istringstream words(store_.getStringForKey(kKey, ""));
  for (std::string word; words >> word;) {
    const std::size_t colon = word.find(':');
    int wordSurah = 0, ayah = 0;
    const bool pair = colon != std::string::npos && readNumber(std::string_view(word).substr(0, colon), wordSurah) &&
                      readNumber(std::string_view(word).substr(colon + 1), ayah) && wordSurah >= 1 &&
                      wordSurah <= 114 && ayah >= 1;
    if (pair && wordSurah != surah_) {
      otherSurahs_.push_back(word);
    } else if (pair && ayah <= ayahCount_) {
      if (!contains(ayah)) ayahs_.insert(std::upper_bound(ayahs_.begin(), ayahs_.end(), ayah), ayah);
    } else {
      engine::logWarn("bookmarks: %s is no ayah of this app; dropped", engine::quoted(word).c_str());
    }
  }
}

bool Bookmarks::contains(int ayah) const { return std::binary_search(ayahs_.begin(), ayahs_.end(), ayah); }

bool Bookmarks::toggle(int ayah) {
  assert(ayah >= 1 && ayah <= ayahCount_);
  const auto at = std::lower_bound(ayahs_.begin(), ayahs_.end(), ayah);
  const bool adding = at == ayahs_.end() || *at != ayah;
  if (adding) {
    ayahs_.insert(at, ayah);
  } else {
    ayahs_.erase(at);
  }
  save();
  return adding;
}

void Bookmarks::save() {
  std::string text;
  for (const std::string& word : otherSurahs_) text += word + " ";
  for (int ayah : ayahs_) text += std::to_string(surah_) + ":" + std::to_string(ayah) + " ";
  if (!text.empty()) text.pop_back();
  store_.setStringForKey(kKey, text);
  store_.flush();
}
