// Tajweed type codes for an ayah, from the rule engine when the build has it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glyphs {

// One code 0..8 per code point of the ayah exactly as quran-json writes it. Without the rule
// engine, or when it answers with the wrong length, every code is 0.
std::vector<uint8_t> tajweedTypes(const std::u32string& ayah);

}  // namespace glyphs
