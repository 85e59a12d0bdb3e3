// One font opened at one pixel size, for HarfBuzz (shaping) and FreeType (drawing).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "word_signs.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace glyphs {

// A glyph's coverage image. left and top place its top-left pixel relative to the glyph
// origin, in pixels, top counted upward from the baseline (as FreeType counts it).
struct GlyphBitmap {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> alpha;  // width * height, row by row, top row first

  bool empty() const { return width == 0 || height == 0; }
  uint8_t at(int x, int y) const { return alpha[static_cast<size_t>(y) * width + x]; }
};

class FontFace {
 public:
  // Returns null with a message when the file is not a font.
  static std::unique_ptr<FontFace> open(const std::string& path, int pixelSize, std::string& error);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  int pixelSize() const { return pixelSize_; }
  int unitsPerEm() const { return unitsPerEm_; }
  double pixelsPerUnit() const { return static_cast<double>(pixelSize_) / unitsPerEm_; }
  hb_font_t* hbFont() const { return hbFont_; }

  // GDEF says the glyph is a mark (so is every word sign).
  bool isMark(unsigned glyph) const;
  std::string glyphName(unsigned glyph) const;

  // The glyph number that stands for a word sign (word_signs.h): one past the font's glyphs,
  // in the order of wordSigns().
  unsigned wordSignGlyph(const WordSign& sign) const;

  // Draws the glyph unhinted with its origin moved right and up by the given fractions of a
  // pixel (0 <= fraction < 1), trimmed to its ink.
  GlyphBitmap render(unsigned glyph, double fractionX = 0, double fractionY = 0) const;

 private:
  FontFace() = default;
  static std::unique_ptr<FontFace> openFace(const std::string& path, int pixelSize, std::string& error);
  const WordSign* wordSignOf(unsigned glyph) const;
  GlyphBitmap renderWordSign(const WordSign& sign, double fractionX, double fractionY) const;

  std::unique_ptr<FontFace> signLetters_;  // the font at the word signs' size
  unsigned glyphCount_ = 0;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  hb_font_t* hbFont_ = nullptr;
  int pixelSize_ = 0;
  int unitsPerEm_ = 0;
};

// Removes the fully transparent rows and columns around the ink.
GlyphBitmap trimmed(const GlyphBitmap& bitmap);

}  // namespace glyphs
