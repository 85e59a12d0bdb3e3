#include "glyph_source.h"

#include <glib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace fonts {

namespace {
constexpr char32_t kCombiningDotAbove = 0x0307;
constexpr char32_t kCombiningDotBelow = 0x0323;
constexpr char32_t kDotAccent = 0x02D9;  // ˙, the spacing form of the dot

// Characters drawn with another character's glyph of the same font when the font lacks them.
struct LookAlike {
  char32_t wanted, drawnAs;
};
constexpr LookAlike kLookAlikes[] = {
    {0x02BB, 0x2018},  // ʻ modifier letter turned comma (ʻain) as the left single quote
    {0x02BC, 0x2019},  // ʼ modifier letter apostrophe (hamzah) as the right single quote
    {0x02BF, 0x2018},  // ʿ modifier letter left half ring
    {0x02BE, 0x2019},  // ʾ modifier letter right half ring
};

// Format characters that never draw: a bitmap label does not hyphenate, so a soft hyphen
// must stay invisible, as must the zero-width joiners and spaces.
bool isInvisible(char32_t c) { return c == 0x00AD || (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF; }

int roundPixels(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }
}  // namespace

GlyphSource::GlyphSource(const std::string& primaryFont, const std::vector<std::string>& fallbackFonts, int pixelSize) {
  if (FT_Init_FreeType(&library_) != 0) {
    std::fprintf(stderr, "bmfontgen: FreeType does not start\n");
    return;
  }
  std::vector<std::string> files{primaryFont};
  files.insert(files.end(), fallbackFonts.begin(), fallbackFonts.end());
  for (const std::string& file : files) {
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.c_str(), 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, pixelSize) != 0) {
      std::fprintf(stderr, "bmfontgen: cannot load font %s\n", file.c_str());
      if (face) FT_Done_Face(face);
      for (FT_Face f : faces_) FT_Done_Face(f);
      faces_.clear();
      return;
    }
    faces_.push_back(face);
  }
}

GlyphSource::~GlyphSource() {
  for (FT_Face f : faces_) FT_Done_Face(f);
  if (library_) FT_Done_FreeType(library_);
}

std::string GlyphSource::familyName() const { return faces_.front()->family_name; }

int GlyphSource::lineHeight() const { return roundPixels(faces_.front()->size->metrics.height); }

int GlyphSource::ascent() const { return roundPixels(faces_.front()->size->metrics.ascender); }

std::optional<GlyphImage> GlyphSource::renderFrom(FT_Face face, char32_t c) const {
  FT_UInt index = FT_Get_Char_Index(face, c);
  if (index == 0) return std::nullopt;
  // Light hinting keeps the outlines' shapes and spacing while snapping them to the pixel rows.
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) return std::nullopt;
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return std::nullopt;
  const FT_Bitmap& bitmap = face->glyph->bitmap;
  GlyphImage image;
  image.width = static_cast<int>(bitmap.width);
  image.height = static_cast<int>(bitmap.rows);
  image.left = face->glyph->bitmap_left;
  image.top = face->glyph->bitmap_top;
  image.advance = roundPixels(face->glyph->advance.x);
  image.coverage.resize(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    std::copy_n(bitmap.buffer + y * bitmap.pitch, image.width, image.coverage.begin() + y * image.width);
  return image;
}

std::optional<GlyphImage> GlyphSource::composeWithDot(char32_t c) const {
  gunichar base = 0, mark = 0;
  if (!g_unichar_decompose(c, &base, &mark)) return std::nullopt;
  if (mark != kCombiningDotBelow && mark != kCombiningDotAbove) return std::nullopt;
  FT_Face primary = faces_.front();
  std::optional<GlyphImage> letter = renderFrom(primary, base);
  std::optional<GlyphImage> dot = renderFrom(primary, kDotAccent);
  if (!letter || !dot || letter->width == 0 || dot->width == 0) return std::nullopt;

  // The dot is centred on the letter's ink and kept one tenth of an em clear of it.
  const int gap = std::max(1, static_cast<int>(std::lround(primary->size->metrics.x_ppem * 0.1)));
  const int dotLeft = letter->left + (letter->width - dot->width) / 2;
  const int dotTop = mark == kCombiningDotAbove ? letter->top + gap + dot->height : letter->top - letter->height - gap;
  GlyphImage out;
  out.left = std::min(letter->left, dotLeft);
  out.top = std::max(letter->top, dotTop);
  const int right = std::max(letter->left + letter->width, dotLeft + dot->width);
  const int bottom = std::min(letter->top - letter->height, dotTop - dot->height);
  out.width = right - out.left;
  out.height = out.top - bottom;
  out.advance = letter->advance;
  out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (const auto& [part, partLeft, partTop] :
       {std::tuple{&*letter, letter->left, letter->top}, std::tuple{&*dot, dotLeft, dotTop}}) {
    for (int y = 0; y < part->height; ++y)
      for (int x = 0; x < part->width; ++x) {
        uint8_t& px = out.coverage[(out.top - partTop + y) * out.width + (partLeft - out.left + x)];
        px = std::max(px, part->coverage[y * part->width + x]);
      }
  }
  return out;
}

std::optional<GlyphImage> GlyphSource::render(char32_t c) const {
  if (isInvisible(c)) return GlyphImage{};
  if (auto image = renderFrom(faces_.front(), c)) return image;
  if (auto image = composeWithDot(c)) return image;
  for (const LookAlike& l : kLookAlikes)
    if (l.wanted == c)
      if (auto image = renderFrom(faces_.front(), l.drawnAs)) return image;
  for (size_t i = 1; i < faces_.size(); ++i)
    if (auto image = renderFrom(faces_[i], c)) return image;
  return std::nullopt;
}

int GlyphSource::kerning(char32_t left, char32_t right) const {
  FT_Face face = faces_.front();
  if (!FT_HAS_KERNING(face)) return 0;
  FT_UInt a = FT_Get_Char_Index(face, left), b = FT_Get_Char_Index(face, right);
  if (a == 0 || b == 0) return 0;
  FT_Vector delta{};
  if (FT_Get_Kerning(face, a, b, FT_KERNING_DEFAULT, &delta) != 0) return 0;
  return roundPixels(delta.x);
}

}  // namespace fonts
