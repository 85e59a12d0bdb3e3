#pragma once
// The ornaments: the ayah-end badge, the opening formula, the virtues page's title ornament.
#include <optional>
#include <vector>

#include "frame.h"

namespace art {

Frame ayahNumberBadge();  // "ayyah_number.png"
// The opening formula drawn from the Arabic font as each glyph set marks it: "bismilah.png"
// (the Madinah set) and "bismilah_ina.png" (the Indonesian set); nothing when Pango finds no
// Amiri font.
std::optional<std::vector<Frame>> openingFormulas();
std::vector<Frame> titleOrnaments();

}  // namespace art
