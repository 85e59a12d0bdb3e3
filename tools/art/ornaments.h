#pragma once
// The ornaments: the ayah-end badge, the opening formula, the virtues page's title ornament.
#include <optional>
#include <vector>

#include "frame.h"

namespace art {

Frame ayahNumberBadge();  // "ayyah_number.png"
// "bismilah.png", drawn from the Arabic font; nothing when Pango finds no Amiri font.
std::optional<Frame> bismillah();
std::vector<Frame> titleOrnaments();

}  // namespace art
