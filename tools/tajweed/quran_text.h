#pragma once

// Reads quran-json's dist/quran.json into the ayahs' code points, for the dump tool and tests.

#include <string>
#include <vector>

namespace tajweed {

// surahs[s - 1][a - 1] is ayah a of surah s. Empty when the file cannot be read or parsed.
using QuranText = std::vector<std::vector<std::u32string>>;

QuranText loadQuranJson(const std::string& path);

std::u32string utf8ToU32(const std::string& utf8);
std::string u32ToUtf8(const std::u32string& text);

}  // namespace tajweed
