#include "controls.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "draw_kit.h"
#include "icons.h"

namespace art {

namespace {
// Geometry of a stretchable rounded panel: the body, the margin its shadow needs, its insets.
struct PanelStyle {
  int width, height;
  double radius;
  Rgb fillTop, fillBottom;
  Rgb border;
  double borderWidth, borderAlpha;
  double shadowBlur, shadowDrop, shadowAlpha;
  int margin, marginBottom;  // transparent space for the shadow: sides and top, bottom
};

Frame roundedPanel(const std::string& name, const PanelStyle& s, Insets insets) {
  Canvas canvas(s.width, s.height);
  cairo_t* cr = canvas.cr();
  const double x = s.margin, y = s.margin;
  const double w = s.width - 2 * s.margin, h = s.height - s.margin - s.marginBottom;
  auto body = [&](cairo_t* c) { roundedRectPath(c, x, y, w, h, s.radius); };
  if (s.shadowAlpha > 0) paintShadow(cr, s.width, s.height, body, s.shadowBlur, s.shadowDrop, s.shadowAlpha);
  body(cr);
  setVerticalGradient(cr, y, s.fillTop, y + h, s.fillBottom);
  cairo_fill(cr);
  if (s.borderWidth > 0) {
    // Inside the edge, so the outline never spills into the shadow margin.
    const double in = s.borderWidth / 2;
    roundedRectPath(cr, x + in, y + in, w - 2 * in, h - 2 * in, s.radius - in);
    setColor(cr, s.border, s.borderAlpha);
    cairo_set_line_width(cr, s.borderWidth);
    cairo_stroke(cr);
  }
  return canvas.finish(name, insets);
}

// A round button: a disc with a soft shadow and a glyph in its middle.
struct RoundStyle {
  int size;
  double radius;
  Rgb discTop, discBottom;
  Rgb glyphColor;
  double glyphAlpha;
  double shadowAlpha, shadowDrop;
  bool outline;  // a hairline ring, for light discs on light panels
};

Frame roundButton(const std::string& name, const RoundStyle& s, double glyphSize,
                  const std::function<void(cairo_t*, double, double, double)>& glyph) {
  Canvas canvas(s.size, s.size);
  cairo_t* cr = canvas.cr();
  const double c = s.size / 2.0, cy = c - 1.5;
  auto disc = [&](cairo_t* k) { circlePath(k, c, cy, s.radius); };
  if (s.shadowAlpha > 0) paintShadow(cr, s.size, s.size, disc, 7, s.shadowDrop, s.shadowAlpha);
  disc(cr);
  setVerticalGradient(cr, cy - s.radius, s.discTop, cy + s.radius, s.discBottom);
  cairo_fill(cr);
  if (s.outline) {
    circlePath(cr, c, cy, s.radius - kHairline / 2);
    setColor(cr, palette().lilacDeep);
    cairo_set_line_width(cr, kHairline);
    cairo_stroke(cr);
  }
  setColor(cr, s.glyphColor, s.glyphAlpha);
  glyph(cr, c, cy, glyphSize);
  return canvas.finish(name);
}

RoundStyle purpleDisc(int size, bool pressed) {
  RoundStyle s{size, size / 2.0 - 6, palette().purpleLight, palette().purple, kWhite, 1.0, 0.35, 3.0, false};
  if (pressed) {
    s.discTop = palette().purpleDark;
    s.discBottom = palette().purpleDark;
    s.glyphAlpha = 0.85;
    s.shadowAlpha = 0.2;
    s.shadowDrop = 1.0;
  }
  return s;
}

RoundStyle lilacDisc(int size, bool pressed) {
  RoundStyle s{size, size / 2.0 - 6, palette().panel, palette().lilac, palette().ink, 1.0, 0.18, 2.0, true};
  if (pressed) {
    s.discTop = palette().lilacDeep;
    s.discBottom = palette().lilacDeep;
    s.shadowAlpha = 0.1;
    s.shadowDrop = 1.0;
  }
  return s;
}

}  // namespace

Frame chosenChoiceButton() {
  PanelStyle s{188, 57, 14, palette().lilac, palette().lilac, palette().ink, 2.5, 1.0, 5, 2, 0.16, 3, 5};
  return roundedPanel("button2.png", s, {20, 20, 20, 20});
}

Frame unchosenChoiceButton() {
  PanelStyle s{188,  57, 14, palette().panel, palette().panelShade, palette().lilacDeep, kHairline, 1.0, 5, 2,
               0.16, 3,  5};
  return roundedPanel("button3.png", s, {20, 20, 20, 20});
}

// White in both themes: it is only drawn tinted, and a tint can only darken it, so by night it
// takes the night's panels and lilac from its tint as by day.
Frame listRowPanel() {
  PanelStyle s{72, 72, 16, kWhite, kWhite, palette().shadow, 1.0, 0.06, 5, 2, 0.12, 3, 5};
  return roundedPanel("kotak.png", s, {24, 24, 24, 24});
}

Frame switchFrame(bool on) {
  Canvas canvas(100, 50);
  cairo_t* cr = canvas.cr();
  const double x = 4, y = 6, w = 92, h = 38, r = h / 2;
  roundedRectPath(cr, x, y, w, h, r);
  if (on)
    setVerticalGradient(cr, y, palette().purpleLight, y + h, palette().purple);
  else
    setColor(cr, palette().lilacDeep);
  cairo_fill(cr);
  // A faint inner shade along the top edge gives the track depth.
  roundedRectPath(cr, x + 0.75, y + 0.75, w - 1.5, h - 1.5, r - 0.75);
  setColor(cr, palette().shadow, on ? 0.18 : 0.10);
  cairo_set_line_width(cr, kHairline);
  cairo_stroke(cr);

  const double knobR = 15.5, knobX = on ? x + w - r : x + r, knobY = y + h / 2;
  paintShadow(
      cr, 100, 50, [&](cairo_t* k) { circlePath(k, knobX, knobY, knobR); }, 4, 1.5, 0.35);
  circlePath(cr, knobX, knobY, knobR);
  setVerticalGradient(cr, knobY - knobR, kWhite, knobY + knobR, kCream);
  cairo_fill(cr);
  return canvas.finish(on ? "buttonOn.png" : "buttonOff.png");
}

Frame bookmarkMark() {
  Canvas canvas(24, 32);
  setColor(canvas.cr(), palette().ink);
  drawBookmarkGlyph(canvas.cr(), 12, 16, 30, true);
  return canvas.finish("bookmark_mark.png");
}

Frame checkMark() {
  Canvas canvas(44, 44);
  cairo_t* cr = canvas.cr();
  cairo_move_to(cr, 9.5, 23);
  cairo_line_to(cr, 18.5, 32);
  cairo_line_to(cr, 35, 13);
  setColor(cr, palette().ink);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  return canvas.finish("check.png");
}

Frame onDeviceMark() {
  // A white arrow down on a filled disc, as music and map apps mark what is kept on the device
  // (an arrow alone would read as "download"); softer than the check of the one in use.
  Canvas canvas(36, 36);
  cairo_t* cr = canvas.cr();
  circlePath(cr, 18, 18, 14);
  setColor(cr, palette().ink, 0.55);
  cairo_fill(cr);
  cairo_move_to(cr, 18, 10.5);
  cairo_line_to(cr, 18, 24);
  cairo_move_to(cr, 12.5, 18.5);
  cairo_line_to(cr, 18, 24);
  cairo_line_to(cr, 23.5, 18.5);
  setColor(cr, kWhite);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  return canvas.finish("on_device.png");
}

Frame loadingSpinner() {
  // A ring with a bright arc whose tail fades out; it turns on the dark download overlay.
  // Drawn pixel by pixel, so the fade is smooth all along the arc.
  const int size = 80;
  Canvas canvas(size, size);
  cairo_surface_t* target = cairo_get_target(canvas.cr());
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  const double c = size / 2.0, r = 30, halfStroke = 3.5, sweep = 1.6 * M_PI;
  const int scale = canvasScale();
  for (int y = 0; y < size * scale; ++y)
    for (int x = 0; x < size * scale; ++x) {
      const double dx = (x + 0.5) / scale - c, dy = (y + 0.5) / scale - c;
      // Coverage of a pixel 1/scale points wide.
      const double coverage =
          std::clamp((halfStroke + 0.5 / scale - std::abs(std::hypot(dx, dy) - r)) * scale, 0.0, 1.0);
      // Angle behind the head, which sits at the top: 0 at the head, growing against the turn.
      double behind = std::atan2(dx, -dy);
      if (behind < 0) behind += 2 * M_PI;
      behind = 2 * M_PI - behind;
      const double t = behind < sweep ? 1 - behind / sweep : 0;
      const double alpha = coverage * (0.16 + 0.84 * t * t);
      const auto a = static_cast<uint32_t>(std::lround(alpha * 255));
      reinterpret_cast<uint32_t*>(data + y * stride)[x] = a << 24 | a << 16 | a << 8 | a;
    }
  cairo_surface_mark_dirty(target);
  // The round head of the arc.
  circlePath(canvas.cr(), c, c - r, halfStroke);
  setColor(canvas.cr(), kWhite);
  cairo_fill(canvas.cr());
  return canvas.finish("loading.png");
}

std::vector<Frame> roundButtons() {
  std::vector<Frame> out;
  using Glyph = std::function<void(cairo_t*, double, double, double)>;
  const Glyph play = drawPlayGlyph, pause = drawPauseGlyph;
  // The play/pause button: the largest target of the player.
  out.push_back(roundButton("iconplay-01.png", purpleDisc(96, false), 34, play));
  out.push_back(roundButton("iconplay2-01.png", purpleDisc(96, true), 32, play));
  out.push_back(roundButton("pause_2-01.png", purpleDisc(96, false), 32, pause));
  out.push_back(roundButton("pause_2-02.png", purpleDisc(96, true), 30, pause));
  RoundStyle disabled = purpleDisc(96, false);
  disabled.discTop = disabled.discBottom = palette().disabled;
  disabled.shadowAlpha = 0.12;
  disabled.glyphAlpha = 0.9;
  out.push_back(roundButton("Default/Button_Disable.png", disabled, 34, play));

  struct Named {
    const char* name;
    double size;
    Glyph glyph;
  };
  const Named lilacButtons[] = {
      {"icon_backward", 26, [](cairo_t* cr, double x, double y, double s) { drawSkipGlyph(cr, x, y, s, false); }},
      {"icon_forward", 26, [](cairo_t* cr, double x, double y, double s) { drawSkipGlyph(cr, x, y, s, true); }},
      {"icon_stop", 24, drawStopGlyph},
      {"icon_settings", 34, drawGearGlyph},
      {"icon_audio", 32, drawHeadphonesGlyph},
      {"icon_bookmarks", 32, [](cairo_t* cr, double x, double y, double s) { drawBookmarkGlyph(cr, x, y, s, false); }},
      {"icon_search", 32, drawSearchGlyph},
      {"button_plus", 22, drawPlusGlyph},
      {"button_minus", 22, drawMinusGlyph},
  };
  for (const Named& b : lilacButtons) {
    const int size = std::string(b.name).rfind("button_", 0) == 0 ? 60 : 72;
    out.push_back(roundButton(std::string(b.name) + ".png", lilacDisc(size, false), b.size, b.glyph));
    out.push_back(roundButton(std::string(b.name) + "_pressed.png", lilacDisc(size, true), b.size, b.glyph));
  }

  // The back arrow sits on the purple header: white on a faint disc.
  Glyph backArrow = [](cairo_t* cr, double x, double y, double s) { drawArrowGlyph(cr, x, y, s, true); };
  for (bool pressed : {false, true}) {
    Canvas canvas(72, 72);
    cairo_t* cr = canvas.cr();
    circlePath(cr, 36, 36, 28);
    setColor(cr, kWhite, pressed ? 0.28 : 0.14);
    cairo_fill(cr);
    setColor(cr, kWhite);
    backArrow(cr, 36, 36, 30);
    out.push_back(canvas.finish(pressed ? "icon_back_pressed.png" : "icon_back.png"));
  }
  return out;
}

std::vector<Frame> readButtons() {
  std::vector<Frame> out;
  for (bool pressed : {false, true}) {
    const int W = 360, H = 88;
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    const double x = 6, y = 5, w = W - 12, h = 72, r = h / 2;
    auto body = [&](cairo_t* k) { roundedRectPath(k, x, y, w, h, r); };
    paintShadow(cr, W, H, body, pressed ? 5 : 9, pressed ? 1.5 : 4, pressed ? 0.22 : 0.32);
    body(cr);
    if (pressed)
      setColor(cr, palette().purpleDark);
    else
      setVerticalGradient(cr, y, palette().purpleLight, y + h, palette().purple);
    cairo_fill(cr);
    // A soft light along the upper rim.
    roundedRectPath(cr, x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5);
    setColor(cr, kWhite, pressed ? 0.06 : 0.16);
    cairo_set_line_width(cr, kHairline);
    cairo_stroke(cr);
    out.push_back(canvas.finish(pressed ? "button_read_pressed.png" : "button_read.png", Insets{44, 40, 44, 44}));
  }
  return out;
}

}  // namespace art
