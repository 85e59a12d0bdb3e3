#include "engine/scene/canvas.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// One pixel as SDL's per-pixel alpha blitter makes it.
inline uint32_t blendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  auto channel = [a, s, d](int shift, uint32_t sourceFactor) {
    const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
    return (((sc * sourceFactor) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
  };
  return channel(0, a) | channel(8, a) | channel(16, a) | channel(24, 255);
}

void blendRow(const uint32_t* src, uint32_t* dst, int count) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255), low8 = _mm_set1_epi16(0xFF);
  // The alpha lanes multiply the source's alpha by 255 where the colour lanes multiply by alpha.
  const __m128i alphaLanes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  for (; i + 4 <= count; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i alpha = _mm_srli_epi32(s, 24);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, full);
    const int clearMask = _mm_movemask_ps(_mm_castsi128_ps(clear));
    if (clearMask == 0xF) continue;
    auto* out = reinterpret_cast<__m128i*>(dst + i);
    if (_mm_movemask_ps(_mm_castsi128_ps(opaque)) == 0xF) {
      _mm_storeu_si128(out, s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(out);
    auto mix = [&](__m128i s16, __m128i d16) {
      const __m128i a16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
      const __m128i fromSource = _mm_srli_epi16(_mm_mullo_epi16(s16, _mm_or_si128(a16, alphaLanes)), 8);
      const __m128i fromOutput = _mm_srli_epi16(_mm_mullo_epi16(d16, _mm_xor_si128(a16, low8)), 8);
      return _mm_add_epi16(fromSource, fromOutput);
    };
    __m128i mixed = _mm_packus_epi16(mix(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                     mix(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    mixed = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
    mixed = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
    _mm_storeu_si128(out, mixed);
  }
#endif
  for (; i < count; ++i) dst[i] = blendPixel(src[i], dst[i]);
}

// The C library's own fill of 4-byte values (its widest stores, through the cache, so the pixels
// stay there for what is drawn over them next).
void fillRow(uint32_t* row, int count, uint32_t value) {
  static_assert(sizeof(wchar_t) == sizeof(uint32_t));
  std::wmemset(reinterpret_cast<wchar_t*>(row), static_cast<wchar_t>(value), static_cast<std::size_t>(count));
}

uint32_t* rowOf(const SDL_Surface* surface, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                     static_cast<std::ptrdiff_t>(y) * surface->pitch);
}

}  // namespace

InkedPixels InkedPixels::fromArgb(const void* pixels, int pitch, int width, int height) {
  InkedPixels piece;
  if (width <= 0 || height <= 0 || width > 0xFFFF) return piece;
  piece.width = width;
  piece.height = height;
  piece.argb.resize(static_cast<std::size_t>(width) * height);
  piece.rows.resize(height);
  for (int y = 0; y < height; ++y) {
    uint32_t* row = piece.argb.data() + static_cast<std::size_t>(y) * width;
    std::memcpy(row, static_cast<const uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch, width * 4u);
    int begin = 0, end = width;
    while (begin < end && (row[begin] >> 24) == 0) ++begin;
    while (end > begin && (row[end - 1] >> 24) == 0) --end;
    piece.rows[y] = Ink{static_cast<uint16_t>(begin), static_cast<uint16_t>(end)};
  }
  return piece;
}

Canvas Canvas::of(SDL_Surface* surface) {
  Canvas canvas;
  if (!surface || !surface->pixels || SDL_MUSTLOCK(surface)) return canvas;
  const SDL_PixelFormat* f = surface->format;
  // The blend keeps each byte in its place: the output must order red, green and blue as the
  // pieces do (alpha, if it has any, in the fourth byte).
  if (f->BytesPerPixel != 4 || f->Rmask != 0xFF0000 || f->Gmask != 0xFF00 || f->Bmask != 0xFF) return canvas;
  canvas.surface = surface;
  canvas.clip = SDL_Rect{0, 0, surface->w, surface->h};
  return canvas;
}

void fillOpaque(const Canvas& canvas, int x0, int y0, int x1, int y1, SDL_Color colour) {
  const SDL_Rect& c = canvas.clip;
  x0 = std::max(x0, c.x), y0 = std::max(y0, c.y);
  x1 = std::min(x1, c.x + c.w), y1 = std::min(y1, c.y + c.h);
  if (x1 <= x0 || y1 <= y0) return;
  const uint32_t value = SDL_MapRGBA(canvas.surface->format, colour.r, colour.g, colour.b, colour.a);
  for (int y = y0; y < y1; ++y) fillRow(rowOf(canvas.surface, y) + x0, x1 - x0, value);
}

void blendPiece(const Canvas& canvas, int x, int y, const InkedPixels& piece) {
  const SDL_Rect& c = canvas.clip;
  const int firstRow = std::max(0, c.y - y), lastRow = std::min(piece.height, c.y + c.h - y);
  const int left = c.x - x, right = c.x + c.w - x;  // the clip in the piece's columns
  for (int row = firstRow; row < lastRow; ++row) {
    const InkedPixels::Ink ink = piece.rows[row];
    const int begin = std::max<int>(ink.begin, left), end = std::min<int>(ink.end, right);
    if (end <= begin) continue;
    blendRow(piece.argb.data() + static_cast<std::size_t>(row) * piece.width + begin,
             rowOf(canvas.surface, y + row) + x + begin, end - begin);
  }
}

}  // namespace engine
