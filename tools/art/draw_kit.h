#pragma once
// Shared drawing vocabulary of the UI art: the palette, rounded shapes, soft shadows.
#include <cairo.h>

#include <functional>

namespace art {

struct Rgb {
  double r, g, b;
};
constexpr Rgb rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// Light on the purple (captions, icons, the header's lattice) and the switch's knob, the same in
// both themes.
constexpr Rgb kWhite = rgb255(255, 255, 255);
constexpr Rgb kCream = rgb255(253, 250, 243);

// The colours that change with the theme. By day: the dialogs' purple and lilac, white and cream
// panels on a cream page. By night the page and the panels are dark, the lilac a dark violet,
// the purple that carries white a little deeper, and strokes drawn on panels and on the page
// (`ink`) light, so that each still reads against what it is drawn on.
struct Palette {
  Rgb purple;       // fills that carry white: headers, play discs, the badge, the switch's track
  Rgb purpleDark;   // pressed states, bar shading
  Rgb purpleLight;  // bar highlights
  Rgb ink;          // strokes on panels and on the page: icons on lilac discs, the check, ornaments
  Rgb lilac;
  Rgb lilacDeep;            // pressed lilac, outlines on panels
  Rgb panel;                // panels, cards, bars that rise from the bottom
  Rgb panelShade;           // the foot of a panel's gradient, the settings sheet
  Rgb pageTop, pageBottom;  // the screen's background gradient
  Rgb formulaInk;           // the opening formula's letters
  Rgb shadow;               // shadows lean to the purple, not grey
  Rgb disabled;
};

enum class Theme { Day, Night };
// The palette of every drawing from now on (the day's until set).
void setTheme(Theme theme);
const Palette& palette();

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
