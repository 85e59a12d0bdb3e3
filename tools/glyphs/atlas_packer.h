// Packs glyph images into one atlas texture.
#pragma once

#include <map>

#include "atlas_file.h"
#include "font_face.h"

namespace glyphs {

struct PackItem {
  GlyphBitmap ink;  // the stored pixels
  int offsetX = 0;  // where they lie in the content box (y down)
  int offsetY = 0;
  int contentWidth = 0;
  int contentHeight = 0;
};

struct PackedAtlas {
  Image image;
  AtlasFrames frames;
};

// The shared skyline packing on the sheet of least area, with a transparent pixel around every
// image so that filtered drawing never picks up a neighbour. The texture is white everywhere,
// the coverage in its alpha, so that a sprite's colour tints the ink without darkening its edges.
// An empty image when the glyphs do not fit.
PackedAtlas packAtlas(const std::map<int, PackItem>& items);

}  // namespace glyphs
