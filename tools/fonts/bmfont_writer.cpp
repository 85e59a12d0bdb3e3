#include "bmfont_writer.h"

#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rect_packer.h"

namespace fonts {

namespace {
constexpr int kPageWidth = 1024;
constexpr int kPadding = 2;  // clear pixels around each glyph, so filtering never bleeds

struct PlacedGlyph {
  char32_t id;
  GlyphImage image;
  int advance;  // design advance times the scale
  packing::Box box;
};

// Writes white pixels whose alpha is the glyph coverage.
bool writePage(const std::vector<PlacedGlyph>& glyphs, int width, int height, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) std::fill_n(data + y * stride, width * 4, 0);
  for (const PlacedGlyph& g : glyphs)
    for (int y = 0; y < g.image.height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + (g.box.y + y) * stride) + g.box.x;
      for (int x = 0; x < g.image.width; ++x) {
        const uint32_t a = g.image.coverage[y * g.image.width + x];
        row[x] = a << 24 | a << 16 | a << 8 | a;  // premultiplied white
      }
    }
  cairo_surface_mark_dirty(surface);
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "bmfontgen: cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
    return false;
  }
  return true;
}

std::string fntText(const GlyphSource& design, int scale, const FontRequest& request,
                    const std::vector<PlacedGlyph>& glyphs, int pageWidth, int pageHeight,
                    const std::string& pageFile) {
  const int ascent = scale * design.ascent();
  std::ostringstream out;
  out << "info face=\"" << design.familyName() << "\" size=" << scale * request.pixelSize
      << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=" << kPadding
      << ',' << kPadding << '\n';
  out << "common lineHeight=" << scale * design.lineHeight() << " base=" << ascent << " scaleW=" << pageWidth
      << " scaleH=" << pageHeight << " pages=1 packed=0\n";
  out << "page id=0 file=\"" << pageFile << "\"\n";
  out << "chars count=" << glyphs.size() << '\n';
  for (const PlacedGlyph& g : glyphs)
    out << "char id=" << static_cast<uint32_t>(g.id) << " x=" << g.box.x << " y=" << g.box.y
        << " width=" << g.image.width << " height=" << g.image.height << " xoffset=" << g.image.left
        << " yoffset=" << ascent - g.image.top << " xadvance=" << g.advance << " page=0 chnl=15\n";

  // Kerning pairs among the printable ASCII characters, where nearly all of it matters.
  std::ostringstream pairs;
  int count = 0;
  for (char32_t a = 0x21; a < 0x7F; ++a)
    for (char32_t b = 0x21; b < 0x7F; ++b)
      if (int amount = design.kerning(a, b); amount != 0) {
        pairs << "kerning first=" << static_cast<uint32_t>(a) << " second=" << static_cast<uint32_t>(b)
              << " amount=" << scale * amount << '\n';
        ++count;
      }
  out << "kernings count=" << count << '\n' << pairs.str();
  return out.str();
}
}  // namespace

bool writeBitmapFont(const GlyphSource& design, const GlyphSource& ink, int scale, const FontRequest& request) {
  std::vector<PlacedGlyph> glyphs;
  std::string missing;
  for (char32_t c : request.charset) {
    auto designImage = design.render(c);
    auto image = scale == 1 ? designImage : ink.render(c);
    if (designImage && image) {
      packing::Box box{image->width, image->height};
      glyphs.push_back({c, std::move(*image), scale * designImage->advance, box});
    } else {
      char hex[16];
      std::snprintf(hex, sizeof hex, " U+%04X", static_cast<unsigned>(c));
      missing += hex;
    }
  }
  if (!missing.empty())
    std::fprintf(stderr, "bmfontgen: %s: no font draws%s\n", request.fntPath.c_str(), missing.c_str());

  std::vector<packing::Box> boxes;
  for (const PlacedGlyph& g : glyphs) boxes.push_back(g.box);
  const int pageWidth = scale * kPageWidth;
  int height = packing::packBoxes(boxes, pageWidth, kPadding);
  if (height < 0) {
    std::fprintf(stderr, "bmfontgen: a glyph is wider than the page\n");
    return false;
  }
  height = (height + 63) / 64 * 64;
  for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i].box = boxes[i];

  // A scaled font's files carry "@2x" before the extension; it names its page by the 1x name,
  // which the engine maps to the scaled file in turn.
  const std::filesystem::path designPath(request.fntPath);
  const std::string suffix = scale == 1 ? "" : "@" + std::to_string(scale) + "x";
  const std::string stem = designPath.stem().string();
  const std::string pageFile = stem + "_0.png";
  const std::filesystem::path fntPath = designPath.parent_path() / (stem + suffix + ".fnt");
  std::filesystem::create_directories(fntPath.parent_path());
  if (!writePage(glyphs, pageWidth, height, (fntPath.parent_path() / (stem + "_0" + suffix + ".png")).string()))
    return false;

  std::ofstream fnt(fntPath, std::ios::binary);
  fnt << fntText(design, scale, request, glyphs, pageWidth, height, pageFile);
  if (!fnt.flush()) {
    std::fprintf(stderr, "bmfontgen: cannot write %s\n", fntPath.c_str());
    return false;
  }
  return true;
}

}  // namespace fonts
