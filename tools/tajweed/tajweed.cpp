#include "tajweed.h"

namespace tajweed {

std::vector<uint8_t> classify(const std::u32string& ayah) {
    return std::vector<uint8_t>(ayah.size(), 0);
}

}  // namespace tajweed
