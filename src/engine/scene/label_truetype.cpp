#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/scene/label_truetype.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_context.h"

namespace engine {

namespace {
const char* const kFallbackFamily = "Sans";
// Bigger text than this is cut: it protects the texture size limits of every backend.
constexpr int kMaxTextureSide = 8192;

// One font map and context for every label; fonts registered from files are added to the
// process's fontconfig set, so their families resolve and fontconfig falls back for other scripts.
struct TextSystem {
  PangoFontMap* fontMap = nullptr;
  PangoContext* context = nullptr;
  std::map<std::string, std::string> familyOfFile;

  TextSystem() { createFontMap(); }

  // A font map sees the fonts registered before it was made. Making a new one after adding a
  // font file (rare: once per file) frees the old caches properly, which Pango's own
  // "config changed" path does not.
  void createFontMap() {
    if (context) g_object_unref(context);
    if (fontMap) g_object_unref(fontMap);
    fontMap = pango_cairo_font_map_new();
    context = pango_font_map_create_context(fontMap);
    // Grey antialiasing without hinting: the same pixels on every machine with the same fonts.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
  }

  std::string familyFor(const std::string& fontFile) {
    if (fontFile.empty()) return kFallbackFamily;
    auto known = familyOfFile.find(fontFile);
    if (known != familyOfFile.end()) return known->second;
    std::string family = kFallbackFamily;
    std::string path = FileUtils::getInstance()->fullPathForFilename(fontFile);
    bool looksLikeFile = fontFile.find('.') != std::string::npos || fontFile.find('/') != std::string::npos;
    if (path.empty()) {
      if (looksLikeFile)
        logWarn("font file not found: %s; using %s", fontFile.c_str(), kFallbackFamily);
      else
        family = fontFile;  // a family name such as "Noto Sans"
    } else {
      int count = 0;
      FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
      FcChar8* name = nullptr;
      if (pattern && FcPatternGetString(pattern, FC_FAMILY, 0, &name) == FcResultMatch &&
          FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str()))) {
        family = reinterpret_cast<const char*>(name);
        createFontMap();
      } else {
        logWarn("cannot use the font file %s; using %s", path.c_str(), kFallbackFamily);
      }
      if (pattern) FcPatternDestroy(pattern);
    }
    familyOfFile[fontFile] = family;
    return family;
  }
};

TextSystem& textSystem() {
  static auto* system = new TextSystem();  // lives as long as the process
  return *system;
}

// Paragraph direction from the first character of a script with a direction.
PangoDirection baseDirection(const std::string& text) {
  for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
    switch (g_unichar_get_script(g_utf8_get_char(p))) {
      case G_UNICODE_SCRIPT_COMMON:
      case G_UNICODE_SCRIPT_INHERITED:
      case G_UNICODE_SCRIPT_UNKNOWN: continue;
      case G_UNICODE_SCRIPT_ARABIC:
      case G_UNICODE_SCRIPT_HEBREW:
      case G_UNICODE_SCRIPT_SYRIAC:
      case G_UNICODE_SCRIPT_THAANA:
      case G_UNICODE_SCRIPT_NKO:
      case G_UNICODE_SCRIPT_SAMARITAN:
      case G_UNICODE_SCRIPT_MANDAIC:
      case G_UNICODE_SCRIPT_ADLAM: return PANGO_DIRECTION_RTL;
      default: return PANGO_DIRECTION_LTR;
    }
  }
  return PANGO_DIRECTION_LTR;
}

// Pango and the log want valid UTF-8; bad bytes become U+FFFD.
std::string validUtf8(const std::string& text) {
  gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
  std::string result(valid);
  g_free(valid);
  return result;
}

struct LayoutBox {
  PangoLayout* layout = nullptr;
  Size box;           // the label's content size
  float textTop = 0;  // where the layout's top edge lies in the box (y down)
  PangoRectangle ink{};
};

// Builds the Pango layout of a label and places it in the label's box. The caller unrefs it.
LayoutBox layOut(const std::string& text, const std::string& family, float fontSize, const Size& dimensions,
                 TextHAlignment h, TextVAlignment v) {
  TextSystem& system = textSystem();
  // Left means left whatever the script: the paragraph direction is set by hand, without the
  // automatic mirroring of the alignment for right-to-left paragraphs.
  pango_context_set_base_dir(system.context, baseDirection(text));
  LayoutBox result;
  result.layout = pango_layout_new(system.context);
  PangoLayout* layout = result.layout;
  pango_layout_set_auto_dir(layout, FALSE);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, family.c_str());
  pango_font_description_set_absolute_size(font, std::max(1.f, fontSize) * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  if (dimensions.width > 0) {
    pango_layout_set_width(layout, static_cast<int>(dimensions.width * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_alignment(layout, h == TextHAlignment::CENTER  ? PANGO_ALIGN_CENTER
                                     : h == TextHAlignment::RIGHT ? PANGO_ALIGN_RIGHT
                                                                  : PANGO_ALIGN_LEFT);
  pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));

  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, &result.ink, &logical);
  float textHeight = static_cast<float>(logical.height);
  result.box.width = dimensions.width > 0 ? dimensions.width : static_cast<float>(logical.x + logical.width);
  result.box.height = dimensions.height > 0 ? dimensions.height : textHeight;
  if (text.empty()) result.box = Size(dimensions.width, dimensions.height);
  float room = result.box.height - textHeight;
  result.textTop = v == TextVAlignment::CENTER ? room / 2 : v == TextVAlignment::BOTTOM ? room : 0;
  return result;
}
}  // namespace

TrueTypeLabel::TrueTypeLabel() { anchor_ = Vec2(0.5f, 0.5f); }

TrueTypeLabel::~TrueTypeLabel() = default;

TrueTypeLabel* TrueTypeLabel::create(const std::string& text, const std::string& fontFile, float fontSize,
                                     const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  auto* label = new TrueTypeLabel();
  label->text_ = validUtf8(text);
  label->fontFile_ = fontFile;
  label->fontFamily_ = textSystem().familyFor(fontFile);
  label->fontSize_ = fontSize;
  label->dimensions_ = dimensions;
  label->hAlign_ = h;
  label->vAlign_ = v;
  label->measure();
  label->autorelease();
  return label;
}

void TrueTypeLabel::setString(const std::string& text) {
  std::string valid = validUtf8(text);
  if (valid == text_) return;
  text_ = std::move(valid);
  measure();
}

void TrueTypeLabel::setFontSize(float size) {
  fontSize_ = size;
  measure();
}

void TrueTypeLabel::setFontFile(const std::string& fontFile) {
  fontFile_ = fontFile;
  fontFamily_ = textSystem().familyFor(fontFile);
  measure();
}

void TrueTypeLabel::setDimensions(const Size& d) {
  dimensions_ = d;
  measure();
}

void TrueTypeLabel::setAlignment(TextHAlignment h, TextVAlignment v) {
  hAlign_ = h;
  vAlign_ = v;
  measure();
}

const Size& TrueTypeLabel::getContentSize() const { return contentSize_; }

void TrueTypeLabel::measure() {
  SceneContext::noteShownChange();
  LayoutBox laid = layOut(text_, fontFamily_, fontSize_, dimensions_, hAlign_, vAlign_);
  if (int missing = pango_layout_get_unknown_glyphs_count(laid.layout); missing > 0) {
    gchar* start = g_utf8_substring(text_.c_str(), 0, 24);
    logWarn("no installed font has %d of the characters of \"%s\"", missing, start);
    g_free(start);
  }
  g_object_unref(laid.layout);
  setContentSize(laid.box);
  // The texture covers the ink, one pixel wider on each side for the antialiased edge.
  float top = laid.textTop + laid.ink.y - 1;
  inkRect_ = Rect(static_cast<float>(laid.ink.x - 1), laid.box.height - top - (laid.ink.height + 2),
                  static_cast<float>(laid.ink.width + 2), static_cast<float>(laid.ink.height + 2));
  if (laid.ink.width <= 0 || laid.ink.height <= 0) inkRect_ = Rect();
  dirty_ = true;
}

std::vector<Rect> TrueTypeLabel::rangeBoxes(const std::vector<std::pair<std::size_t, std::size_t>>& ranges) const {
  std::vector<Rect> boxes;
  if (ranges.empty() || text_.empty()) return boxes;
  LayoutBox laid = layOut(text_, fontFamily_, fontSize_, dimensions_, hAlign_, vAlign_);
  PangoLayoutIter* lines = pango_layout_get_iter(laid.layout);
  do {
    const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(lines);
    int top = 0, bottom = 0;
    pango_layout_iter_get_line_yrange(lines, &top, &bottom);
    const float y = contentSize_.height - laid.textTop - static_cast<float>(bottom) / PANGO_SCALE;
    const float height = static_cast<float>(bottom - top) / PANGO_SCALE;
    for (const auto& [begin, end] : ranges) {
      // Pango stretches a range that begins or ends outside a line to the layout's edge: keep it
      // to the line.
      const int from = std::max(static_cast<int>(std::min(begin, text_.size())), line->start_index);
      const int to = std::min(static_cast<int>(std::min(end, text_.size())), line->start_index + line->length);
      if (from >= to) continue;
      int* xs = nullptr;
      int count = 0;
      pango_layout_line_get_x_ranges(const_cast<PangoLayoutLine*>(line), from, to, &xs, &count);
      for (int i = 0; i < count; ++i) {
        const float left = static_cast<float>(xs[2 * i]) / PANGO_SCALE;
        boxes.push_back(Rect(left, y, static_cast<float>(xs[2 * i + 1]) / PANGO_SCALE - left, height));
      }
      g_free(xs);
    }
  } while (pango_layout_iter_next_line(lines));
  pango_layout_iter_free(lines);
  g_object_unref(laid.layout);
  return boxes;
}

void TrueTypeLabel::relayoutIfNeeded(float outputScale) const {
  if (!dirty_ && outputScale == renderedScale_) return;
  dirty_ = false;
  renderedScale_ = outputScale;
  texture_.reset();
  // One texture pixel per output pixel, so the text is as sharp on any screen.
  const float pixelsWide = inkRect_.size.width * outputScale, pixelsHigh = inkRect_.size.height * outputScale;
  int width = std::min(kMaxTextureSide, static_cast<int>(pixelsWide));
  int height = std::min(kMaxTextureSide, static_cast<int>(pixelsHigh));
  if (width <= 0 || height <= 0) return;
  if (width < pixelsWide || height < pixelsHigh)
    logWarn("text of %.0fx%.0f pixels is cut to %dx%d", pixelsWide, pixelsHigh, width, height);

  LayoutBox laid = layOut(text_, fontFamily_, fontSize_, dimensions_, hAlign_, vAlign_);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = cairo_create(surface);
  // Layout coordinates to texture pixels: the texture's top-left is the ink rectangle's.
  float inkTop = contentSize_.height - inkRect_.maxY();  // y down, in the box
  if (outputScale != 1) cairo_scale(cr, outputScale, outputScale);
  cairo_translate(cr, -inkRect_.minX(), laid.textTop - inkTop);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  pango_cairo_show_layout(cr, laid.layout);
  cairo_destroy(cr);
  g_object_unref(laid.layout);
  cairo_surface_flush(surface);

  // White with the coverage as alpha; the node colour tints it when drawn.
  const unsigned char* coverage = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = coverage[y * stride + x];
  cairo_surface_destroy(surface);
  texture_ = Texture::createFromRGBA(rgba.data(), width, height);
}

void TrueTypeLabel::draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) {
  relayoutIfNeeded(r.outputScale());
  if (!texture_) return;
  float w = texture_->width() / renderedScale_, h = texture_->height() / renderedScale_;
  float x0 = inkRect_.minX(), y1 = inkRect_.maxY(), x1 = x0 + w, y0 = y1 - h;
  Vec2 corners[4] = {nodeToWorld.apply({x0, y0}), nodeToWorld.apply({x1, y0}), nodeToWorld.apply({x1, y1}),
                     nodeToWorld.apply({x0, y1})};
  const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  r.drawQuad(texture_.get(), corners, uv, Color4B{color_.r, color_.g, color_.b, opacity});
}

}  // namespace engine
