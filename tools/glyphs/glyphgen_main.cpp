// glyphgen: writes the glyph atlas and the surah glyph files into the resource folder.
// Usage: glyphgen QURAN_JSON FONT PIXEL_SIZE RESOURCE_ROOT GLYPH_MAP
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "glyph_generator.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: glyphgen QURAN_JSON FONT PIXEL_SIZE RESOURCE_ROOT GLYPH_MAP\n");
    return 2;
  }
  glyphs::GeneratorOptions options{argv[1], argv[2], 0, argv[4], argv[5]};
  const char* size = argv[3];
  auto [end, parseError] = std::from_chars(size, size + std::strlen(size), options.pixelSize);
  if (parseError != std::errc() || *end != '\0' || options.pixelSize < 8 || options.pixelSize > 200) {
    std::fprintf(stderr, "glyphgen: bad pixel size %s\n", size);
    return 2;
  }
  std::string error;
  if (!glyphs::generateGlyphResources(options, error)) {
    std::fprintf(stderr, "glyphgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
