#include "pango_peer.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

PangoPeer::PangoPeer(const std::string& fontFile, float pixelSize, float width, int surfaceWidth, int surfaceHeight)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, surfaceWidth, surfaceHeight)),
      cr_(cairo_create(surface_)),
      width_(static_cast<int>(width * PANGO_SCALE)) {
  // The font file joins fontconfig's set under its own family, as an app's bundled font would.
  const auto* file = reinterpret_cast<const FcChar8*>(fontFile.c_str());
  int count = 0;
  FcPattern* pattern = FcFreeTypeQuery(file, 0, nullptr, &count);
  FcChar8* family = nullptr;
  if (pattern && FcPatternGetString(pattern, FC_FAMILY, 0, &family) == FcResultMatch &&
      FcConfigAppFontAddFile(FcConfigGetCurrent(), file)) {
    font_ = pango_font_description_new();
    pango_font_description_set_family(font_, reinterpret_cast<const char*>(family));
    pango_font_description_set_absolute_size(font_, pixelSize * PANGO_SCALE);
  }
  if (pattern) FcPatternDestroy(pattern);
  // Grey antialiasing without hinting, as the engine's own text.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr_, options);
  cairo_font_options_destroy(options);
}

PangoPeer::~PangoPeer() {
  if (font_) pango_font_description_free(font_);
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void PangoPeer::clear() {
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr_, 1, 1, 1);
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
}

PangoLayout* PangoPeer::newLayout(const std::string& text) {
  PangoLayout* layout = pango_cairo_create_layout(cr_);
  pango_layout_set_font_description(layout, font_);
  pango_layout_set_width(layout, width_);
  pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
  return layout;
}

int PangoPeer::layOut(const std::string& text) {
  PangoLayout* layout = newLayout(text);
  int height = 0;
  pango_layout_get_pixel_size(layout, nullptr, &height);
  g_object_unref(layout);
  return height;
}

void PangoPeer::layOutAndDraw(const std::string& text) {
  clear();
  PangoLayout* layout = newLayout(text);
  cairo_move_to(cr_, 0, 0);
  cairo_set_source_rgb(cr_, 0, 0, 0);
  pango_cairo_show_layout(cr_, layout);
  cairo_surface_flush(surface_);
  g_object_unref(layout);
}
