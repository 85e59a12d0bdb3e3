#pragma once
// Backgrounds, bars and panels of the main layout's pages.
#include <vector>

#include "frame.h"

namespace art {

std::vector<Frame> backgroundsAndBars();

}  // namespace art
