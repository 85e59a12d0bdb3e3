#pragma once
// Packs drawn frames into one atlas image and writes the frame list beside it.
#include <string>
#include <vector>

#include "frame.h"

namespace art {

// Writes <stem>.png and <stem>.plist in `directory` (frame list format of CONVENTIONS.md:
// untrimmed frames, offset 0, nine-slice insets where a frame has them). Frame names must be
// unique. False (with a message on stderr) when a file cannot be written.
// At a `scale` of 2 the files are <stem>@2x.png and <stem>@2x.plist, and the list names its
// texture by the 1x name (the engine maps it to the scaled file in turn).
bool writeAtlas(const std::vector<Frame>& frames, const std::string& directory, const std::string& stem, int scale);

}  // namespace art
