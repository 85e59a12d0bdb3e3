#pragma once
// Icon glyphs drawn as paths into a square box centred on (cx, cy), `size` pixels wide,
// filled or stroked with the current source. One stroke width (kIconStroke) for all of them.
#include <cairo.h>

namespace art {

void drawPlayGlyph(cairo_t* cr, double cx, double cy, double size);
void drawPauseGlyph(cairo_t* cr, double cx, double cy, double size);
void drawStopGlyph(cairo_t* cr, double cx, double cy, double size);
// Skip to the next (forward = true) or the previous ayah: a triangle against a bar.
void drawSkipGlyph(cairo_t* cr, double cx, double cy, double size, bool forward);
void drawGearGlyph(cairo_t* cr, double cx, double cy, double size);
void drawHeadphonesGlyph(cairo_t* cr, double cx, double cy, double size);
void drawArrowGlyph(cairo_t* cr, double cx, double cy, double size, bool pointsLeft);
void drawPlusGlyph(cairo_t* cr, double cx, double cy, double size);
void drawMinusGlyph(cairo_t* cr, double cx, double cy, double size);
// A bookmark ribbon: a band with a notch cut into its foot; `filled` or as an outline.
void drawBookmarkGlyph(cairo_t* cr, double cx, double cy, double size, bool filled);
// A magnifying glass: a ring with a handle to the lower right.
void drawSearchGlyph(cairo_t* cr, double cx, double cy, double size);

}  // namespace art
