/*
 * Builds the atlas in two passes over the same items: the first collects the sizes of the inked
 * glyphs for the packer, the second copies their coverage to the places it chose. Frames exist for
 * inkless glyphs too, because their offsets and content size still matter.
 */
#include "atlas_packer.h"

#include <vector>

#include "rect_packer.h"

namespace glyphs {

namespace {
constexpr int kPadding = 1;
constexpr int kMaxSide = 2048;  // keeps the sheet from growing into a long strip
}  // namespace

PackedAtlas packAtlas(const std::map<int, PackItem>& items) {
  // Glyphs without ink (spaces) take no room: their frames point at the corner.
  std::vector<int> inked;
  std::vector<packing::Box> boxes;
  for (const auto& [id, item] : items) {
    if (item.ink.width == 0 || item.ink.height == 0) continue;
    // inked and boxes grow together, so boxes[i] holds the position of glyph inked[i] after
    // packing.
    inked.push_back(id);
    boxes.push_back({item.ink.width, item.ink.height});
  }
  const packing::Sheet sheet = packing::packBoxesTight(boxes, kMaxSide, kPadding, 4);

  PackedAtlas atlas;
  for (const auto& [id, item] : items)
    atlas.frames[id] = AtlasFrame{0,
                                  0,
                                  item.ink.width,
                                  item.ink.height,
                                  item.offsetX,
                                  item.offsetY,
                                  item.contentWidth,
                                  item.contentHeight,
                                  std::nullopt};
  for (size_t i = 0; i < inked.size(); ++i) {
    atlas.frames[inked[i]].x = boxes[i].x;
    atlas.frames[inked[i]].y = boxes[i].y;
  }
  atlas.image.width = sheet.width;
  atlas.image.height = sheet.height;
  atlas.image.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 255);
  for (size_t i = 3; i < atlas.image.rgba.size(); i += 4) atlas.image.rgba[i] = 0;
  for (const auto& [id, item] : items) {
    const AtlasFrame& frame = atlas.frames[id];
    for (int y = 0; y < item.ink.height; ++y) {
      for (int x = 0; x < item.ink.width; ++x) {
        // The +3 selects the alpha byte: on a sheet 10 wide, the first pixel of a frame at (2, 3)
        // lands at (3 * 10 + 2) * 4 + 3 = 131.
        size_t at = (static_cast<size_t>(frame.y + y) * sheet.width + frame.x + x) * 4 + 3;
        atlas.image.rgba[at] = item.ink.at(x, y);
      }
    }
  }
  return atlas;
}

}  // namespace glyphs
