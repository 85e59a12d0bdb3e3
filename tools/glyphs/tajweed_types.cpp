#include "tajweed_types.h"

#include <cstdio>

#ifdef QR_HAVE_TAJWEED
#include "tajweed.h"
#endif

namespace glyphs {

std::vector<uint8_t> tajweedTypes(const std::u32string& ayah) {
#ifdef QR_HAVE_TAJWEED
    std::vector<uint8_t> types = tajweed::classify(ayah);
    if (types.size() == ayah.size()) {
        for (uint8_t& type : types) {
            if (type > 8) type = 0;
        }
        return types;
    }
    std::fprintf(stderr, "glyphgen: tajweed types of the wrong length (%zu for %zu code points); using none\n",
                 types.size(), ayah.size());
#endif
    return std::vector<uint8_t>(ayah.size(), 0);
}

}  // namespace glyphs
