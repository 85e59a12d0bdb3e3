// The glyph map: the atlas's pixel size and baseline, and for every atlas id whether it is a
// letter or a mark and which code points of the normalised text it writes. The generator
// writes it beside its outputs; the dump tool, the fidelity tool and the tests read it.
#pragma once

#include <map>
#include <string>

namespace glyphs {

struct GlyphMapEntry {
  bool mark = false;
  std::u32string codePoints;
  std::string fontGlyphName;
};

struct GlyphMap {
  int pixelSize = 0;  // the font's size in the atlas, pixels per em
  int ascent = 0;     // baseline below the top of a letter's content box, in pixels
  std::map<int, GlyphMapEntry> entries;
};

// "pixelSize <n>" and "ascent <n>" lines, then one line per id:
// "<id>\t<letter|mark>\t<U+XXXX U+YYYY>\t<font glyph name>".
std::string glyphMapText(const GlyphMap& map);
bool readGlyphMap(const std::string& path, GlyphMap& map, std::string& error);

}  // namespace glyphs
