#include "draw_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace art {

namespace {

// clang-format off
constexpr Palette kDay = {
    rgb255(95, 42, 128),  rgb255(72, 28, 100), rgb255(124, 70, 160),  // purple, dark, light
    rgb255(95, 42, 128),                                              // ink: the purple
    rgb255(236, 229, 240), rgb255(214, 200, 224),                     // lilac, deep
    rgb255(255, 255, 255), rgb255(253, 250, 243),                     // panel: white to cream
    rgb255(254, 252, 247), rgb255(247, 242, 234),                     // page
    rgb255(0, 0, 0),                                                  // formula
    rgb255(40, 20, 56),    rgb255(206, 200, 212),                     // shadow, disabled
};
// White keeps 6.5:1 or more on every purple, the ink 6.6:1 on the lilac discs and 8:1 on the
// panels, the formula 14:1 on the page.
constexpr Palette kNight = {
    rgb255(96, 58, 130),   rgb255(70, 40, 98),  rgb255(116, 76, 154),
    rgb255(206, 186, 232),
    rgb255(60, 52, 76),    rgb255(84, 72, 104),
    rgb255(44, 40, 54),    rgb255(36, 33, 45),
    rgb255(30, 28, 38),    rgb255(22, 20, 29),
    rgb255(238, 234, 244),
    rgb255(0, 0, 0),       rgb255(78, 74, 88),
};
// clang-format on

const Palette* gPalette = &kDay;

}  // namespace

void setTheme(Theme theme) { gPalette = theme == Theme::Night ? &kNight : &kDay; }
const Palette& palette() { return *gPalette; }

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void topRoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void eightPointStarPath(cairo_t* cr, double cx, double cy, double radius) {
  // Sixteen corners alternating between the tips and the notches where the two squares cross.
  const double inner = radius * std::cos(M_PI / 4) / std::cos(M_PI / 8);
  cairo_new_sub_path(cr);
  for (int i = 0; i < 16; ++i) {
    const double angle = -M_PI / 2 + i * M_PI / 8;
    const double r = i % 2 == 0 ? radius : inner;
    cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  cairo_close_path(cr);
}

namespace {
// One box-blur pass along rows (step 1) or columns (step = stride) of an 8-bit image.
void boxBlurPass(std::vector<uint8_t>& pixels, int lines, int length, int lineStep, int step, int radius) {
  std::vector<uint8_t> line(length);
  for (int l = 0; l < lines; ++l) {
    uint8_t* base = pixels.data() + l * lineStep;
    for (int i = 0; i < length; ++i) line[i] = base[i * step];
    int sum = 0;
    const int window = 2 * radius + 1;
    for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < length) ? line[i] : 0;
    for (int i = 0; i < length; ++i) {
      base[i * step] = static_cast<uint8_t>((sum + window / 2) / window);
      const int out = i - radius, in = i + radius + 1;
      sum += (in < length ? line[in] : 0) - (out >= 0 ? line[out] : 0);
    }
  }
}
}  // namespace

void paintShadow(cairo_t* cr, int width, int height, const std::function<void(cairo_t*)>& shape, double blur,
                 double dropY, double alpha) {
  // The mask has the target's pixels per point; the blur is measured in points.
  double scale = 1;
  cairo_surface_get_device_scale(cairo_get_target(cr), &scale, &scale);
  const int s = static_cast<int>(scale);
  width *= s;
  height *= s;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_surface_set_device_scale(mask, s, s);
  cairo_t* m = cairo_create(mask);
  cairo_translate(m, 0, dropY);
  shape(m);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  cairo_fill(m);
  cairo_destroy(m);
  cairo_surface_flush(mask);

  const int stride = cairo_image_surface_get_stride(mask);
  uint8_t* data = cairo_image_surface_get_data(mask);
  std::vector<uint8_t> pixels(data, data + stride * height);
  // Three box passes approximate a Gaussian of the given radius.
  const int radius = std::max(1, static_cast<int>(std::lround(blur * s / 3)));
  for (int pass = 0; pass < 3; ++pass) {
    boxBlurPass(pixels, height, width, stride, 1, radius);
    boxBlurPass(pixels, width, height, 1, stride, radius);
  }
  std::copy(pixels.begin(), pixels.end(), data);
  cairo_surface_mark_dirty(mask);

  setColor(cr, palette().shadow, alpha);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_surface_destroy(mask);
}

void setVerticalGradient(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

}  // namespace art
