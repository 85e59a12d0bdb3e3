#include "font_face.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

#include "word_shaper.h"

namespace glyphs {

std::unique_ptr<FontFace> FontFace::open(const std::string& path, int pixelSize, std::string& error) {
  std::unique_ptr<FontFace> font = openFace(path, pixelSize, error);
  if (!font) return nullptr;
  font->signLetters_ = openFace(path, static_cast<int>(std::lround(pixelSize * kWordSignScale)), error);
  if (!font->signLetters_) return nullptr;
  return font;
}

std::unique_ptr<FontFace> FontFace::openFace(const std::string& path, int pixelSize, std::string& error) {
  std::unique_ptr<FontFace> font(new FontFace());
  font->pixelSize_ = pixelSize;
  if (FT_Init_FreeType(&font->library_) != 0 || FT_New_Face(font->library_, path.c_str(), 0, &font->face_) != 0 ||
      FT_Set_Pixel_Sizes(font->face_, 0, pixelSize) != 0) {
    error = "cannot open the font " + path;
    return nullptr;
  }
  font->unitsPerEm_ = font->face_->units_per_EM;
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (blob == nullptr) {
    error = "cannot read the font " + path;
    return nullptr;
  }
  hb_face_t* face = hb_face_create(blob, 0);
  hb_blob_destroy(blob);
  font->glyphCount_ = hb_face_get_glyph_count(face);
  font->hbFont_ = hb_font_create(face);
  hb_face_destroy(face);
  // Positions in font units; the callers scale them to pixels without any rounding.
  hb_font_set_scale(font->hbFont_, font->unitsPerEm_, font->unitsPerEm_);
  return font;
}

FontFace::~FontFace() {
  if (hbFont_ != nullptr) hb_font_destroy(hbFont_);
  if (face_ != nullptr) FT_Done_Face(face_);
  if (library_ != nullptr) FT_Done_FreeType(library_);
}

bool FontFace::isMark(unsigned glyph) const {
  return wordSignOf(glyph) != nullptr ||
         hb_ot_layout_get_glyph_class(hb_font_get_face(hbFont_), glyph) == HB_OT_LAYOUT_GLYPH_CLASS_MARK;
}

std::string FontFace::glyphName(unsigned glyph) const {
  if (const WordSign* sign = wordSignOf(glyph)) return sign->glyphName;
  char name[64];
  hb_font_get_glyph_name(hbFont_, glyph, name, sizeof name);
  return name;
}

unsigned FontFace::wordSignGlyph(const WordSign& sign) const {
  return glyphCount_ + static_cast<unsigned>(&sign - wordSigns().data());
}

const WordSign* FontFace::wordSignOf(unsigned glyph) const {
  if (glyph < glyphCount_ || glyph - glyphCount_ >= wordSigns().size()) return nullptr;
  return &wordSigns()[glyph - glyphCount_];
}

GlyphBitmap FontFace::renderWordSign(const WordSign& sign, double fractionX, double fractionY) const {
  // Placed from the outlines' exact extents, so that every size puts the word at the same place.
  unsigned placeholder = 0;
  hb_font_get_nominal_glyph(hbFont_, sign.placeholder, &placeholder);
  hb_glyph_extents_t mark{};
  hb_font_get_glyph_extents(hbFont_, placeholder, &mark);
  const std::vector<ShapedGlyph> letters = shapeWord(*signLetters_, sign.text);
  // The small word's ink from its own origin, in pixels, y up.
  double right = -1e9, bottom = 1e9;
  for (const ShapedGlyph& letter : letters) {
    hb_glyph_extents_t ink{};
    if (!hb_font_get_glyph_extents(signLetters_->hbFont_, letter.fontGlyph, &ink) || ink.width == 0) continue;
    right = std::max(right, letter.x + (ink.x_bearing + ink.width) * signLetters_->pixelsPerUnit());
    bottom = std::min(bottom, letter.y + (ink.y_bearing + ink.height) * signLetters_->pixelsPerUnit());
  }
  // Its right end over the middle of the mark and its foot on the mark's: the word stands above
  // the gap after the word that carries it.
  const double shiftX = (mark.x_bearing + mark.width / 2.0) * pixelsPerUnit() - right + fractionX;
  const double shiftY = (mark.y_bearing + mark.height) * pixelsPerUnit() - bottom + fractionY;

  struct Piece {
    GlyphBitmap ink;
    int x, y;  // pixel origin of the piece, y up
  };
  std::vector<Piece> pieces;
  int left = 1 << 20, top = -(1 << 20), rightEdge = -(1 << 20), bottomEdge = 1 << 20;
  for (const ShapedGlyph& letter : letters) {
    const double x = letter.x + shiftX, y = letter.y + shiftY;
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    GlyphBitmap ink = signLetters_->render(letter.fontGlyph, x - ix, y - iy);
    if (ink.empty()) continue;
    left = std::min(left, ix + ink.left);
    top = std::max(top, iy + ink.top);
    rightEdge = std::max(rightEdge, ix + ink.left + ink.width);
    bottomEdge = std::min(bottomEdge, iy + ink.top - ink.height);
    pieces.push_back({std::move(ink), ix, iy});
  }
  GlyphBitmap result;
  if (pieces.empty()) return result;
  result.left = left;
  result.top = top;
  result.width = rightEdge - left;
  result.height = top - bottomEdge;
  result.alpha.assign(static_cast<size_t>(result.width) * result.height, 0);
  for (const Piece& piece : pieces) {
    for (int y = 0; y < piece.ink.height; ++y) {
      for (int x = 0; x < piece.ink.width; ++x) {
        const int column = piece.x + piece.ink.left + x - left, row = top - (piece.y + piece.ink.top) + y;
        uint8_t& out = result.alpha[static_cast<size_t>(row) * result.width + column];
        out = static_cast<uint8_t>(out + piece.ink.at(x, y) * (255 - out) / 255);
      }
    }
  }
  return trimmed(result);
}

GlyphBitmap FontFace::render(unsigned glyph, double fractionX, double fractionY) const {
  if (const WordSign* sign = wordSignOf(glyph)) return renderWordSign(*sign, fractionX, fractionY);
  GlyphBitmap result;
  if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return result;
  FT_GlyphSlot slot = face_->glyph;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Outline_Translate(&slot->outline, static_cast<FT_Pos>(std::lround(fractionX * 64)),
                         static_cast<FT_Pos>(std::lround(fractionY * 64)));
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return result;
  const FT_Bitmap& bitmap = slot->bitmap;
  result.left = slot->bitmap_left;
  result.top = slot->bitmap_top;
  result.width = static_cast<int>(bitmap.width);
  result.height = static_cast<int>(bitmap.rows);
  result.alpha.resize(static_cast<size_t>(result.width) * result.height);
  for (int y = 0; y < result.height; ++y) {
    for (int x = 0; x < result.width; ++x) {
      result.alpha[static_cast<size_t>(y) * result.width + x] = bitmap.buffer[y * bitmap.pitch + x];
    }
  }
  return trimmed(result);
}

GlyphBitmap trimmed(const GlyphBitmap& bitmap) {
  int minX = bitmap.width, minY = bitmap.height, maxX = -1, maxY = -1;
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      if (bitmap.at(x, y) == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  GlyphBitmap out;
  if (maxX < 0) return out;
  out.left = bitmap.left + minX;
  out.top = bitmap.top - minY;
  out.width = maxX - minX + 1;
  out.height = maxY - minY + 1;
  out.alpha.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      out.alpha[static_cast<size_t>(y) * out.width + x] = bitmap.at(minX + x, minY + y);
    }
  }
  return out;
}

}  // namespace glyphs
