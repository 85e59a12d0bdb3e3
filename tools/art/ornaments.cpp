#include "ornaments.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "draw_kit.h"

namespace art {

namespace {
// The opening formula as each glyph set marks it: the Madinah mushaf's, and the Indonesian
// standard mushaf's with the name of God carrying a standing fatha and the ya of natural madd a
// sukun (tools/glyphs/README.md).
constexpr const char* kBismillah = "بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ ٱلرَّحِيمِ";
constexpr const char* kBismillahIndonesian = "بِسْمِ ٱللّٰهِ ٱلرَّحْمَٰنِ ٱلرَّحِيْمِ";
constexpr double kBismillahWidth = 420;

// Fixed font options, so the rendering does not depend on the desktop's settings.
void setPlainFontOptions(PangoContext* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
}

PangoLayout* bismillahLayout(cairo_t* cr, double pixelSize, const char* text) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  setPlainFontOptions(pango_layout_get_context(layout));
  pango_layout_context_changed(layout);
  PangoFontDescription* font = pango_font_description_from_string("Amiri Quran");
  pango_font_description_set_absolute_size(font, pixelSize * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text, -1);
  return layout;
}

bool usesAmiri(PangoLayout* layout) {
  PangoFontMap* map = pango_context_get_font_map(pango_layout_get_context(layout));
  PangoFont* font =
      pango_font_map_load_font(map, pango_layout_get_context(layout), pango_layout_get_font_description(layout));
  if (!font) return false;
  PangoFontDescription* found = pango_font_describe(font);
  const std::string family = pango_font_description_get_family(found);
  pango_font_description_free(found);
  g_object_unref(font);
  return family.rfind("Amiri", 0) == 0;
}
}  // namespace

Frame ayahNumberBadge() {
  // An eight-pointed rosette around a cream ring; the dark middle disc holds up to three
  // white digits of the UI font.
  Canvas canvas(72, 72);
  cairo_t* cr = canvas.cr();
  const double c = 36, r = 34;
  eightPointStarPath(cr, c, c, r);
  setVerticalGradient(cr, c - r, palette().purpleLight, c + r, palette().purple);
  cairo_fill_preserve(cr);
  setColor(cr, palette().purpleDark);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  circlePath(cr, c, c, 25.5);
  setColor(cr, kCream);
  cairo_fill(cr);
  circlePath(cr, c, c, 23);
  setVerticalGradient(cr, c - 23, palette().purple, c + 23, palette().purpleDark);
  cairo_fill(cr);
  return canvas.finish("ayyah_number.png");
}

namespace {
std::optional<Frame> formula(const char* text, const char* name) {
  // Measure once at a reference size, then draw at the size that gives the wanted width.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* measure = cairo_create(scratch);
  PangoLayout* probe = bismillahLayout(measure, 100, text);
  if (!usesAmiri(probe)) {
    std::fprintf(stderr, "uiartgen: the Amiri Quran font is not installed (fonts-hosny-amiri)\n");
    g_object_unref(probe);
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    return std::nullopt;
  }
  PangoRectangle ink;
  pango_layout_get_pixel_extents(probe, &ink, nullptr);
  const double pixelSize = 100 * kBismillahWidth / ink.width;
  g_object_unref(probe);
  PangoLayout* layout = bismillahLayout(measure, pixelSize, text);
  pango_layout_get_pixel_extents(layout, &ink, nullptr);
  g_object_unref(layout);
  cairo_destroy(measure);
  cairo_surface_destroy(scratch);

  const int pad = 4;
  Canvas canvas(ink.width + 2 * pad, ink.height + 2 * pad);
  cairo_t* cr = canvas.cr();
  layout = bismillahLayout(cr, pixelSize, text);
  cairo_move_to(cr, pad - ink.x, pad - ink.y);
  setColor(cr, palette().formulaInk);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  return canvas.finish(name);
}
}  // namespace

std::optional<std::vector<Frame>> openingFormulas() {
  auto madinah = formula(kBismillah, "bismilah.png");
  auto indonesian = formula(kBismillahIndonesian, "bismilah_ina.png");
  if (!madinah || !indonesian) return std::nullopt;
  std::vector<Frame> frames;
  frames.push_back(std::move(*madinah));
  frames.push_back(std::move(*indonesian));
  return frames;
}

std::vector<Frame> titleOrnaments() {
  std::vector<Frame> out;
  {
    // The virtues page's title ornament: a rosette between two tapering rules with diamonds.
    const int W = 480, H = 96;
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    const double cx = W / 2.0, cy = H / 2.0;
    for (double dir : {-1.0, 1.0}) {
      cairo_new_path(cr);
      cairo_move_to(cr, cx + dir * 44, cy - 2.5);
      cairo_line_to(cr, cx + dir * 220, cy);
      cairo_line_to(cr, cx + dir * 44, cy + 2.5);
      cairo_close_path(cr);
      setColor(cr, palette().ink, 0.85);
      cairo_fill(cr);
      for (double at : {70.0, 130.0}) {
        const double x = cx + dir * at, s = at < 100 ? 7 : 5;
        cairo_new_path(cr);
        cairo_move_to(cr, x, cy - s);
        cairo_line_to(cr, x + s, cy);
        cairo_line_to(cr, x, cy + s);
        cairo_line_to(cr, x - s, cy);
        cairo_close_path(cr);
        setColor(cr, palette().ink);
        cairo_fill(cr);
      }
      circlePath(cr, cx + dir * 228, cy, 3.5);
      setColor(cr, palette().ink);
      cairo_fill(cr);
    }
    eightPointStarPath(cr, cx, cy, 34);
    setColor(cr, palette().lilac);
    cairo_fill_preserve(cr);
    setColor(cr, palette().ink);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    eightPointStarPath(cr, cx, cy, 22);
    setVerticalGradient(cr, cy - 22, palette().purpleLight, cy + 22, palette().purple);
    cairo_fill(cr);
    circlePath(cr, cx, cy, 6);
    setColor(cr, palette().lilac);
    cairo_fill(cr);
    out.push_back(canvas.finish("keutamaan_title.png"));
  }
  {
    // A quiet divider between blocks of text.
    const int W = 420, H = 24;
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    const double cx = W / 2.0, cy = H / 2.0;
    const Rgb ink = palette().ink;
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 0, W, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0, ink.r, ink.g, ink.b, 0);
    cairo_pattern_add_color_stop_rgba(fade, 0.5, ink.r, ink.g, ink.b, 0.7);
    cairo_pattern_add_color_stop_rgba(fade, 1, ink.r, ink.g, ink.b, 0);
    cairo_rectangle(cr, 8, cy - 0.75, W - 16, 1.5);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    eightPointStarPath(cr, cx, cy, 9);
    setColor(cr, palette().panelShade);
    cairo_fill_preserve(cr);
    setColor(cr, palette().ink);
    cairo_set_line_width(cr, kHairline);
    cairo_stroke(cr);
    out.push_back(canvas.finish("ornament_divider.png"));
  }
  return out;
}

}  // namespace art
