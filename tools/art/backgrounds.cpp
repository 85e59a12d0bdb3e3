#include "backgrounds.h"

#include <cmath>
#include <string>

#include "draw_kit.h"

namespace art {

namespace {
constexpr int kScreenW = 614, kScreenH = 1024;

// A faint lattice of eight-pointed stars, the one pattern of the app.
void starLattice(cairo_t* cr, int width, int height, double cell, double radius, Rgb color, double alpha) {
  setColor(cr, color, alpha);
  cairo_set_line_width(cr, 1.2);
  for (int row = 0; row * cell <= height + cell; ++row)
    for (int col = 0; col * cell <= width + cell; ++col) {
      const double cx = col * cell + (row % 2 ? cell / 2 : 0), cy = row * cell;
      eightPointStarPath(cr, cx, cy, radius);
      cairo_stroke(cr);
    }
}

Frame screenBackground() {
  Canvas canvas(kScreenW, kScreenH);
  cairo_t* cr = canvas.cr();
  cairo_rectangle(cr, 0, 0, kScreenW, kScreenH);
  setVerticalGradient(cr, 0, palette().pageTop, kScreenH, palette().pageBottom);
  cairo_fill(cr);
  starLattice(cr, kScreenW, kScreenH, 88, 16, palette().lilacDeep, 0.25);
  return canvas.finish("bg_main.png");
}

// The purple bar of a page header; `roundTop` for the sheets that slide over the reading page.
Frame headerBar(const std::string& name, int height, bool roundTop) {
  Canvas canvas(kScreenW, height);
  cairo_t* cr = canvas.cr();
  auto body = [&](cairo_t* k) {
    if (roundTop)
      topRoundedRectPath(k, 0, 0, kScreenW, height, 28);
    else
      cairo_rectangle(k, 0, 0, kScreenW, height);
  };
  body(cr);
  setVerticalGradient(cr, 0, palette().purpleLight, height, palette().purple);
  cairo_fill(cr);
  cairo_save(cr);
  body(cr);
  cairo_clip(cr);
  starLattice(cr, kScreenW, height, 56, 11, kWhite, 0.07);
  // A light rule near the bottom edge closes the bar.
  cairo_rectangle(cr, 0, height - 4, kScreenW, 1.5);
  setColor(cr, kWhite, 0.22);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, height - 2, kScreenW, 2);
  setColor(cr, palette().purpleDark);
  cairo_fill(cr);
  cairo_restore(cr);
  return canvas.finish(name);
}

// A bar that rises from the bottom of the screen, with a shadow above it.
Frame bottomSheet(const std::string& name, int height, Rgb top, Rgb bottom, bool handle) {
  Canvas canvas(kScreenW, height);
  cairo_t* cr = canvas.cr();
  const double shade = 12;
  auto body = [&](cairo_t* k) { topRoundedRectPath(k, 0, shade, kScreenW, height - shade + 20, 28); };
  paintShadow(cr, kScreenW, height, body, 10, -2, 0.16);
  body(cr);
  setVerticalGradient(cr, shade, top, height, bottom);
  cairo_fill(cr);
  if (handle) {
    roundedRectPath(cr, kScreenW / 2.0 - 26, shade + 9, 52, 6, 3);
    setColor(cr, palette().purple, 0.22);
    cairo_fill(cr);
  }
  return canvas.finish(name);
}

Frame stretchPanel(const std::string& name, Rgb fill, double radius, Rgb border, double borderAlpha) {
  const int size = 96, margin = 4, bottom = 7;
  Canvas canvas(size, size);
  cairo_t* cr = canvas.cr();
  auto body = [&](cairo_t* k) {
    roundedRectPath(k, margin, margin, size - 2 * margin, size - margin - bottom, radius);
  };
  paintShadow(cr, size, size, body, 8, 2.5, 0.13);
  body(cr);
  setColor(cr, fill);
  cairo_fill(cr);
  roundedRectPath(cr, margin + 0.75, margin + 0.75, size - 2 * margin - 1.5, size - margin - bottom - 1.5,
                  radius - 0.75);
  setColor(cr, border, borderAlpha);
  cairo_set_line_width(cr, kHairline);
  cairo_stroke(cr);
  const int inset = static_cast<int>(radius) + 8;
  return canvas.finish(name, Insets{inset, inset, inset, inset});
}
}  // namespace

std::vector<Frame> backgroundsAndBars() {
  std::vector<Frame> out;
  out.push_back(screenBackground());
  out.push_back(headerBar("header_bar.png", 110, false));
  out.push_back(headerBar("header_setting.png", 100, true));
  out.push_back(bottomSheet("footer_bar.png", 120, palette().panel, palette().panelShade, false));
  out.push_back(bottomSheet("panel_player.png", 180, palette().panel, palette().lilac, true));
  out.push_back(stretchPanel("panel_setting.png", palette().panelShade, 26, palette().lilacDeep, 0.9));
  out.push_back(stretchPanel("panel_card.png", palette().panel, 20, palette().lilacDeep, 0.6));
  return out;
}

}  // namespace art
