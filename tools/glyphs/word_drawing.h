// Draws a word the way the app's ayah view draws it from the surah glyph file, and the way
// HarfBuzz sets it, so that the two can be compared pixel by pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "atlas_file.h"
#include "display_word.h"
#include "font_face.h"
#include "res_records.h"

namespace glyphs {

inline constexpr int kLineHeight = 130;  // the ayah view's line height at scale 1

// How the ayah view anchors a mark sprite on its point: bottom centre for the glyph files in
// chapsInaNew (mushafType 1), centre for those in chapsEnNew.
enum class MarkAnchor { BottomCentre, Centre };

// Coverage image, y down.
struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;

  Canvas(int w, int h) : width(w), height(h), alpha(static_cast<size_t>(w) * h, 0) {}
  uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
  // Blends a coverage value over the canvas ("over" compositing); ignores points outside.
  void blend(int x, int y, uint8_t value);
};

// The ayah view's advance over one word at scale 1: letter widths plus the extra room its
// fixed glyph rules add.
int recordsWidth(const WordRecords& word, const AtlasFrames& frames);

// Lays the word out as the ayah view does at scale 1, its first letter's top-right corner at
// (right, top) of the canvas, and draws every sprite's stored pixels from the atlas.
void drawRecords(const WordRecords& word, const AtlasFrames& frames, const Image& atlas, MarkAnchor anchor, int right,
                 int top, Canvas& canvas);

// HarfBuzz's setting of the word as a glyph set writes it (shapeDisplayWord) in the same font:
// every glyph drawn at its exact position, the word's right end at right and the baseline
// ascent pixels below top.
void drawShaped(const FontFace& font, const DisplayWord& word, double right, double top, int ascent, Canvas& canvas);

// The share of the ink pixels (coverage of half or more) of both drawings that have ink of the
// other drawing within one pixel (the 3 x 3 neighbourhood). 1 for two empty drawings.
double inkAgreement(const Canvas& a, const Canvas& b);

}  // namespace glyphs
