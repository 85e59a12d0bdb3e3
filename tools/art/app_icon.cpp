#include "app_icon.h"

#include <algorithm>
#include <cmath>

#include "draw_kit.h"

namespace art {

namespace {

// An open book seen from the front, centred on (cx, cy), `w` wide: two pages that rise towards
// the spine, as a reader holds it.
void openBookPath(cairo_t* cr, double cx, double cy, double w) {
  const double h = w * 0.56, rise = w * 0.07;
  const double top = cy - h / 2, bottom = cy + h / 2;
  for (int side : {-1, 1}) {
    const double outer = cx + side * w / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, top + rise);
    cairo_curve_to(cr, cx + side * w * 0.2, top - rise * 0.6, outer - side * w * 0.1, top, outer, top + rise * 0.4);
    cairo_line_to(cr, outer, bottom);
    cairo_curve_to(cr, outer - side * w * 0.1, bottom - rise * 0.6, cx + side * w * 0.2, bottom - rise * 1.2, cx,
                   bottom + rise * 0.2);
    cairo_close_path(cr);
  }
}

}  // namespace

Frame appIcon(int size) {
  Canvas canvas(size, size);
  cairo_t* cr = canvas.cr();
  const double s = size;
  const double margin = s * 0.06, tile = s - 2 * margin;

  // The tile, with a soft drop shadow and a light-to-dark purple gradient.
  auto tilePath = [&](cairo_t* c) { roundedRectPath(c, margin, margin, tile, tile, tile * 0.22); };
  paintShadow(cr, size, size, tilePath, s * 0.02, s * 0.012, 0.35);
  tilePath(cr);
  setVerticalGradient(cr, margin, palette().purpleLight, margin + tile, palette().purpleDark);
  cairo_fill(cr);

  // The star: a cream outline filling most of the tile.
  const double cx = s / 2, cy = s / 2;
  eightPointStarPath(cr, cx, cy, tile * 0.42);
  setColor(cr, kCream, 0.95);
  cairo_set_line_width(cr, std::max(1.0, s * 0.028));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);

  // The open book in its centre, with a line of text on each page.
  openBookPath(cr, cx, cy + s * 0.01, tile * 0.46);
  setColor(cr, kCream);
  cairo_fill(cr);
  setColor(cr, palette().purple, 0.55);
  cairo_set_line_width(cr, std::max(1.0, s * 0.012));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int line = 0; line < 3; ++line) {
    const double y = cy - s * 0.035 + line * s * 0.045;
    for (int side : {-1, 1}) {
      cairo_move_to(cr, cx + side * s * 0.035, y);
      cairo_line_to(cr, cx + side * s * 0.15, y - s * 0.008);
    }
  }
  cairo_stroke(cr);
  return canvas.finish("app-icon");
}

}  // namespace art
