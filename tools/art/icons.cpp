#include "icons.h"

#include <cmath>

#include "draw_kit.h"

namespace art {

namespace {
// A triangle with softly rounded corners, pointing right (or left), centred by its area.
void roundedTrianglePath(cairo_t* cr, double cx, double cy, double height, bool pointsRight) {
  const double w = height * 0.87;
  const double dir = pointsRight ? 1 : -1;
  // The centroid lies a third of the width from the flat side; centre on it for optical balance.
  const double back = cx - dir * w / 3, tip = cx + dir * 2 * w / 3;
  const double pts[3][2] = {{back, cy - height / 2}, {tip, cy}, {back, cy + height / 2}};
  const double r = height * 0.09;
  cairo_new_sub_path(cr);
  for (int i = 0; i < 3; ++i) {
    const double* p = pts[i];
    const double* prev = pts[(i + 2) % 3];
    const double* next = pts[(i + 1) % 3];
    // Pull the corner in along both edges and join with a curve through the corner.
    auto along = [&](const double* to, double t, double out[2]) {
      const double dx = to[0] - p[0], dy = to[1] - p[1], len = std::hypot(dx, dy);
      out[0] = p[0] + dx / len * t;
      out[1] = p[1] + dy / len * t;
    };
    double a[2], b[2];
    along(prev, r * 1.6, a);
    along(next, r * 1.6, b);
    cairo_line_to(cr, a[0], a[1]);
    cairo_curve_to(cr, p[0], p[1], p[0], p[1], b[0], b[1]);
  }
  cairo_close_path(cr);
}

void strokeRound(cairo_t* cr, double width) {
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}
}  // namespace

void drawPlayGlyph(cairo_t* cr, double cx, double cy, double size) {
  roundedTrianglePath(cr, cx, cy, size, true);
  cairo_fill(cr);
}

void drawPauseGlyph(cairo_t* cr, double cx, double cy, double size) {
  const double barW = size * 0.28, gap = size * 0.2;
  roundedRectPath(cr, cx - gap / 2 - barW, cy - size / 2, barW, size, barW * 0.35);
  roundedRectPath(cr, cx + gap / 2, cy - size / 2, barW, size, barW * 0.35);
  cairo_fill(cr);
}

void drawStopGlyph(cairo_t* cr, double cx, double cy, double size) {
  const double s = size * 0.82;
  roundedRectPath(cr, cx - s / 2, cy - s / 2, s, s, s * 0.16);
  cairo_fill(cr);
}

void drawSkipGlyph(cairo_t* cr, double cx, double cy, double size, bool forward) {
  const double dir = forward ? 1 : -1;
  const double barW = size * 0.16;
  roundedTrianglePath(cr, cx - dir * size * 0.1, cy, size * 0.86, forward);
  cairo_fill(cr);
  const double barX = cx + dir * size * 0.38 - barW / 2;
  roundedRectPath(cr, barX, cy - size * 0.43, barW, size * 0.86, barW / 2);
  cairo_fill(cr);
}

void drawGearGlyph(cairo_t* cr, double cx, double cy, double size) {
  // Eight square-ish teeth on a ring, with a round hole: fill with the even-odd rule.
  const int teeth = 8;
  const double outer = size / 2, body = size * 0.37, hole = size * 0.15;
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth; ++i) {
    const double a = i * 2 * M_PI / teeth;
    const double half = M_PI / teeth;
    const double toothHalf = half * 0.5;
    cairo_arc(cr, cx, cy, body, a - half, a - toothHalf);
    cairo_line_to(cr, cx + outer * std::cos(a - toothHalf * 0.75), cy + outer * std::sin(a - toothHalf * 0.75));
    cairo_arc(cr, cx, cy, outer, a - toothHalf * 0.75, a + toothHalf * 0.75);
    cairo_line_to(cr, cx + body * std::cos(a + toothHalf), cy + body * std::sin(a + toothHalf));
    cairo_arc(cr, cx, cy, body, a + toothHalf, a + half);
  }
  cairo_close_path(cr);
  circlePath(cr, cx, cy, hole);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void drawHeadphonesGlyph(cairo_t* cr, double cx, double cy, double size) {
  const double r = size * 0.4;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + size * 0.05, r, M_PI * 1.02, M_PI * 1.98);
  strokeRound(cr, kIconStroke);
  // Ear cups.
  const double cupW = size * 0.22, cupH = size * 0.4, cupY = cy + size * 0.02;
  roundedRectPath(cr, cx - r - cupW / 2, cupY, cupW, cupH, cupW * 0.4);
  roundedRectPath(cr, cx + r - cupW / 2, cupY, cupW, cupH, cupW * 0.4);
  cairo_fill(cr);
}

void drawArrowGlyph(cairo_t* cr, double cx, double cy, double size, bool pointsLeft) {
  const double dir = pointsLeft ? -1 : 1;
  const double half = size / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - dir * half * 0.8, cy);
  cairo_line_to(cr, cx + dir * half * 0.8, cy);
  cairo_move_to(cr, cx + dir * half * 0.8 - dir * half * 0.62, cy - half * 0.62);
  cairo_line_to(cr, cx + dir * half * 0.8, cy);
  cairo_line_to(cr, cx + dir * half * 0.8 - dir * half * 0.62, cy + half * 0.62);
  strokeRound(cr, kIconStroke);
}

void drawBookmarkGlyph(cairo_t* cr, double cx, double cy, double size, bool filled) {
  const double w = size * 0.62, top = cy - size / 2, foot = cy + size / 2, notch = size * 0.24;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2, top + w * 0.12);
  cairo_arc(cr, cx - w / 2 + w * 0.12, top + w * 0.12, w * 0.12, M_PI, M_PI * 1.5);
  cairo_arc(cr, cx + w / 2 - w * 0.12, top + w * 0.12, w * 0.12, M_PI * 1.5, M_PI * 2);
  cairo_line_to(cr, cx + w / 2, foot);
  cairo_line_to(cr, cx, foot - notch);
  cairo_line_to(cr, cx - w / 2, foot);
  cairo_close_path(cr);
  if (filled) {
    cairo_fill(cr);
  } else {
    strokeRound(cr, kIconStroke);
  }
}

void drawSearchGlyph(cairo_t* cr, double cx, double cy, double size) {
  const double r = size * 0.3, ringX = cx - size * 0.1, ringY = cy - size * 0.1;
  cairo_new_path(cr);
  cairo_arc(cr, ringX, ringY, r, 0, 2 * M_PI);
  strokeRound(cr, kIconStroke);
  const double from = r * M_SQRT1_2, to = size * 0.42;
  cairo_move_to(cr, ringX + from + 1, ringY + from + 1);
  cairo_line_to(cr, cx + to, cy + to);
  strokeRound(cr, kIconStroke + 1);
}

void drawPlusGlyph(cairo_t* cr, double cx, double cy, double size) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - size / 2, cy);
  cairo_line_to(cr, cx + size / 2, cy);
  cairo_move_to(cr, cx, cy - size / 2);
  cairo_line_to(cr, cx, cy + size / 2);
  strokeRound(cr, kIconStroke);
}

void drawMinusGlyph(cairo_t* cr, double cx, double cy, double size) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - size / 2, cy);
  cairo_line_to(cr, cx + size / 2, cy);
  strokeRound(cr, kIconStroke);
}

}  // namespace art
