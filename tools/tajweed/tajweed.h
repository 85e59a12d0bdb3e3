#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tajweed {

// One type 0..8 per code point of one ayah's text exactly as it stands in quran-json's
// dist/quran.json (its private encoding): result.size() == ayah.size().
// 1 madd 2/4/6 ('arid lissukun and lin), 2 madd 4/5 (muttasil and munfasil), 3 madd 6 (lazim),
// 4 idgham with ghunnah, 5 idgham without ghunnah, 6 ikhfa, 7 iqlab, 8 qalqalah, 0 none.
std::vector<uint8_t> classify(const std::u32string& ayah);

}  // namespace tajweed
