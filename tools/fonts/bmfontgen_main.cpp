// bmfontgen: makes a BMFont text-format bitmap font from TrueType fonts, and beside it the same
// font for screens of two pixels per design unit (OUT@2x.fnt).
// Usage: bmfontgen OUT.fnt PIXEL_SIZE PRIMARY.ttf [FALLBACK.ttf ...]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bmfont_writer.h"
#include "charset.h"
#include "glyph_source.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUT.fnt PIXEL_SIZE PRIMARY.ttf [FALLBACK.ttf ...]\n", argv[0]);
    return 2;
  }
  const int pixelSize = std::atoi(argv[2]);
  if (pixelSize < 6 || pixelSize > 256) {
    std::fprintf(stderr, "bmfontgen: pixel size %s is out of range\n", argv[2]);
    return 2;
  }
  std::vector<std::string> fallbacks(argv + 4, argv + argc);
  fonts::GlyphSource source(argv[3], fallbacks, pixelSize);
  fonts::GlyphSource source2x(argv[3], fallbacks, 2 * pixelSize);
  if (!source.ok() || !source2x.ok()) return 1;
  const std::string fnt = argv[1];
  const std::string fnt2x = fnt.substr(0, fnt.rfind('.')) + "@2x.fnt";
  fonts::FontRequest request{fnt, pixelSize, fonts::defaultCharset()};
  fonts::FontRequest request2x{fnt2x, pixelSize, request.charset};
  return fonts::writeBitmapFont(source, source, 1, request) && fonts::writeBitmapFont(source, source2x, 2, request2x)
             ? 0
             : 1;
}
