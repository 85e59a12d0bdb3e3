#include "tajweed_types.h"

#include <cstdio>

#include "tajweed.h"

namespace glyphs {

std::vector<uint8_t> tajweedTypes(const std::u32string& ayah) {
  std::vector<uint8_t> types = tajweed::classify(ayah);
  if (types.size() == ayah.size()) {
    for (uint8_t& type : types) {
      if (type > 8) type = 0;
    }
    return types;
  }
  std::fprintf(stderr, "glyphgen: tajweed types of the wrong length (%zu for %zu code points); using none\n",
               types.size(), ayah.size());
  return std::vector<uint8_t>(ayah.size(), 0);
}

}  // namespace glyphs
