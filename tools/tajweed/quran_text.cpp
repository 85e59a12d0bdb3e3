#include "quran_text.h"

#include <iostream>

#include "quran_json.h"
#include "utf8.h"

namespace tajweed {

std::u32string utf8ToU32(const std::string& text) { return utf8::decode(text); }

std::string u32ToUtf8(const std::u32string& text) { return utf8::encode(text); }

QuranText loadQuranJson(const std::string& path) {
  quranjson::Surahs surahs;
  std::string error;
  if (!quranjson::load(path, "", surahs, error)) {
    std::cerr << "tajweed: cannot read the Quran text: " << error << "\n";
    return {};
  }
  QuranText text;
  for (const auto& surah : surahs) {
    std::vector<std::u32string> ayahs;
    for (const quranjson::Ayah& ayah : surah) ayahs.push_back(utf8ToU32(ayah.arabic));
    text.push_back(std::move(ayahs));
  }
  return text;
}

}  // namespace tajweed
