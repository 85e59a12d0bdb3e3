#pragma once
// Shared drawing vocabulary of the UI art: the palette, rounded shapes, soft shadows.
#include <cairo.h>

#include <functional>

namespace art {

struct Rgb {
  double r, g, b;
};
constexpr Rgb rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// The palette: the dialogs' purple and lilac, white and cream panels.
constexpr Rgb kPurple = rgb255(95, 42, 128);
constexpr Rgb kPurpleDark = rgb255(72, 28, 100);    // pressed states, bar shading
constexpr Rgb kPurpleLight = rgb255(124, 70, 160);  // bar highlights
constexpr Rgb kLilac = rgb255(236, 229, 240);
constexpr Rgb kLilacDeep = rgb255(214, 200, 224);  // pressed lilac, outlines on white
constexpr Rgb kCream = rgb255(253, 250, 243);
constexpr Rgb kWhite = rgb255(255, 255, 255);
constexpr Rgb kShadow = rgb255(40, 20, 56);  // shadows lean to the purple, not grey
constexpr Rgb kDisabled = rgb255(206, 200, 212);

// Stroke widths used throughout, so icons and outlines read as one family.
constexpr double kIconStroke = 5.0;
constexpr double kHairline = 1.5;

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
// Only the top corners rounded (sheets and bars that rise from the bottom or hang from a header).
void topRoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void circlePath(cairo_t* cr, double cx, double cy, double radius);
// An eight-pointed star of two squares, the classic rub el hizb outline.
void eightPointStarPath(cairo_t* cr, double cx, double cy, double radius);

// A shadow under a shape: `shape` builds a path (in the target's coordinates), which is filled,
// blurred by `blur` pixels, moved down by `dropY` and painted with kShadow at `alpha`.
void paintShadow(cairo_t* cr, int width, int height, const std::function<void(cairo_t*)>& shape, double blur,
                 double dropY, double alpha);

// A vertical linear gradient from `top` to `bottom` between y0 and y1, set as the source.
void setVerticalGradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom);

}  // namespace art
