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
  fonts::FontRequest request{argv[1], pixelSize, fonts::defaultCharset()};
  return fonts::writeBitmapFont(source, source, 1, request) && fonts::writeBitmapFont(source, source2x, 2, request) ? 0
                                                                                                                    : 1;
}
