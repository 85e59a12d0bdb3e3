#pragma once
// Writes a bitmap font in the BMFont text format with one page image beside it.
#include <string>
#include <vector>

#include "glyph_source.h"

namespace fonts {

struct FontRequest {
  std::string fntPath;  // output .fnt of the design size; the page is written beside it as <stem>_0.png
                        // (at a scale of 2: <stem>@2x.fnt and <stem>_0@2x.png)
  int pixelSize = 32;   // of the design size
  std::vector<char32_t> charset;
};

// Renders every character of the request that some font of `design` can draw, packs them on
// one page (white glyphs, coverage in the alpha channel, so that colour modulation tints them)
// and writes the .fnt and the page. Characters no font draws are listed on stderr and left out.
// At a `scale` above 1 the images come from `ink`, the same fonts at `scale` times the size,
// while advances, line metrics and kerning are the design font's times the scale: text set
// from either file breaks and aligns the same. False (with a message on stderr) when a file
// cannot be written.
bool writeBitmapFont(const GlyphSource& design, const GlyphSource& ink, int scale, const FontRequest& request);

}  // namespace fonts
