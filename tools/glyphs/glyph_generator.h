// Builds the glyph atlas and the surah glyph files of both glyph sets from the Quran text.
#pragma once

#include <string>

namespace glyphs {

struct GeneratorOptions {
  std::string quranJson;     // quran-json's dist/quran.json
  std::string fontPath;      // the prepared font
  int pixelSize = 0;         // the font's size in the atlas
  std::string resourceRoot;  // receives res/glyphspacker.*, res/glyphspacker@2x.*, chapsInaNew/, chapsEnNew/
  std::string glyphMapPath;  // receives the glyph map
};

// Writes every output, or returns false with a message and leaves a half-written set that the
// next build run replaces. Prints a summary of what it made.
bool generateGlyphResources(const GeneratorOptions& options, std::string& error);

}  // namespace glyphs
