#pragma once
// Renders characters to anti-aliased coverage bitmaps from a primary TrueType font, with
// fallbacks for what it lacks:
//  1. a letter with a dot below or above that the primary font lacks is composed from the
//     primary font's own base letter and its dot accent (so ḥ matches h);
//  2. a few look-alike characters are drawn with the primary font's glyph (ʻ as ‘, ʼ as ’);
//  3. anything else comes from the fallback fonts, in order.
// Invisible format characters (soft hyphen, zero-width spaces) get an empty glyph of no width.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fonts {

struct GlyphImage {
  int width = 0, height = 0;      // bitmap size in pixels
  int left = 0;                   // from the pen position to the bitmap's left edge
  int top = 0;                    // from the baseline up to the bitmap's top edge
  int advance = 0;                // pen advance in pixels
  std::vector<uint8_t> coverage;  // width * height, row-major, top row first
};

class GlyphSource {
 public:
  // Loads the fonts at `pixelSize` pixels per em; check ok() afterwards.
  GlyphSource(const std::string& primaryFont, const std::vector<std::string>& fallbackFonts, int pixelSize);
  ~GlyphSource();
  GlyphSource(const GlyphSource&) = delete;
  GlyphSource& operator=(const GlyphSource&) = delete;

  bool ok() const { return !faces_.empty(); }
  std::string familyName() const;
  int lineHeight() const;  // distance between baselines, pixels
  int ascent() const;      // from the top of a line to the baseline, pixels

  // The character's image, or nothing when no font can draw it.
  std::optional<GlyphImage> render(char32_t c) const;
  // Horizontal kerning between two characters of the primary font, pixels (0 when none).
  int kerning(char32_t left, char32_t right) const;

 private:
  std::optional<GlyphImage> renderFrom(FT_Face face, char32_t c) const;
  std::optional<GlyphImage> composeWithDot(char32_t c) const;

  FT_Library library_ = nullptr;
  std::vector<FT_Face> faces_;  // primary first
};

}  // namespace fonts
