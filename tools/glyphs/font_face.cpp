#include "font_face.h"

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

namespace glyphs {

std::unique_ptr<FontFace> FontFace::open(const std::string& path, int pixelSize, std::string& error) {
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
  return hb_ot_layout_get_glyph_class(hb_font_get_face(hbFont_), glyph) == HB_OT_LAYOUT_GLYPH_CLASS_MARK;
}

std::string FontFace::glyphName(unsigned glyph) const {
  char name[64];
  hb_font_get_glyph_name(hbFont_, glyph, name, sizeof name);
  return name;
}

GlyphBitmap FontFace::render(unsigned glyph, double fractionX, double fractionY) const {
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
