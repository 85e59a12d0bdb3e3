#pragma once
// The frame list of an atlas (an XML property list beside its PNG; format in CONVENTIONS.md),
// written the same way by every generator that makes an atlas.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace atlas {

struct Insets {
  int left, top, right, bottom;
};

// One frame: the stored pixels in the texture, where they lie in the frame's content box
// (y down, may overhang) and the content size; nine-slice insets where the frame has them.
struct Frame {
  int x = 0, y = 0, width = 0, height = 0;
  int offsetX = 0, offsetY = 0;
  int contentWidth = 0, contentHeight = 0;
  std::optional<Insets> insets;
};

using NamedFrame = std::pair<std::string, Frame>;

// The property list text, frames in the order given.
std::string frameListText(const std::string& textureName, const std::vector<NamedFrame>& frames);
// Writes it to `path`; false when the file cannot be written.
bool writeFrameList(const std::string& path, const std::string& textureName, const std::vector<NamedFrame>& frames);

}  // namespace atlas
