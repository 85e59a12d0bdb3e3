// Drawing straight into a software renderer's output must give the pixels SDL gives: the blend
// of a piece against SDL's own per-pixel alpha blit, and the fill against SDL_FillRect, on
// random pixels, into outputs with alpha (headless) and without (a window's), inside a clip.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/scene/canvas.h"

using namespace engine;

namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface randomSurface(int w, int h, uint32_t format, std::mt19937& random) {
  Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = random();
  }
  return s;
}

// A piece whose alpha is clear, opaque or anything in between, in runs, as a glyph's is.
Surface randomPiece(int w, int h, std::mt19937& random) {
  Surface s = randomSurface(w, h, SDL_PIXELFORMAT_ARGB8888, random);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int i = 0; i < w * h; ++i) {
    const uint32_t kind = random() % 3, alpha = kind == 0 ? 0 : kind == 1 ? 255 : px[i] >> 24;
    px[i] = (px[i] & 0xFFFFFF) | alpha << 24;
  }
  return s;
}

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                    a->w * 4) != 0)
      return false;
  }
  return true;
}

Surface copyOf(const SDL_Surface* s) { return Surface(SDL_DuplicateSurface(const_cast<SDL_Surface*>(s))); }

const uint32_t kOutputs[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};

TEST(Canvas, BlendsAPieceAsSdlBlitsIt) {
  std::mt19937 random(24);
  for (uint32_t format : kOutputs) {
    for (int round = 0; round < 20; ++round) {
      SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + ", round " + std::to_string(round));
      const int w = 1 + int(random() % 23), h = 1 + int(random() % 9);
      Surface piece = randomPiece(w, h, random);
      Surface ours = randomSurface(40, 20, format, random), theirs = copyOf(ours.get());
      // Anywhere, partly outside the clip or the output.
      const SDL_Rect clip{3, 2, 30, 15};
      const int x = int(random() % 40) - 10, y = int(random() % 20) - 5;

      SDL_SetSurfaceBlendMode(piece.get(), SDL_BLENDMODE_BLEND);
      SDL_SetClipRect(theirs.get(), &clip);
      SDL_Rect at{x, y, w, h};
      ASSERT_EQ(SDL_BlitSurface(piece.get(), nullptr, theirs.get(), &at), 0);

      Canvas canvas = Canvas::of(ours.get());
      ASSERT_TRUE(canvas);
      canvas.clip = clip;
      blendPiece(canvas, x, y, InkedPixels::fromArgb(piece->pixels, piece->pitch, w, h));
      EXPECT_TRUE(samePixels(ours.get(), theirs.get()));
    }
  }
}

TEST(Canvas, FillsAsSdlFills) {
  std::mt19937 random(7);
  for (uint32_t format : kOutputs) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    Surface ours = randomSurface(40, 20, format, random), theirs = copyOf(ours.get());
    const SDL_Rect clip{3, 2, 30, 15};
    const SDL_Color colour{12, 200, 34, 255};
    SDL_SetClipRect(theirs.get(), &clip);
    SDL_Rect area{-4, 5, 20, 30};
    SDL_FillRect(theirs.get(), &area, SDL_MapRGBA(theirs->format, colour.r, colour.g, colour.b, colour.a));
    Canvas canvas = Canvas::of(ours.get());
    canvas.clip = clip;
    fillOpaque(canvas, -4, 5, 16, 35, colour);
    EXPECT_TRUE(samePixels(ours.get(), theirs.get()));
  }
}

TEST(Canvas, TakesOnlyOutputsItCanDrawInto) {
  Surface bgr(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ABGR8888));
  Surface narrow(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565));
  EXPECT_FALSE(Canvas::of(bgr.get()));
  EXPECT_FALSE(Canvas::of(narrow.get()));
  EXPECT_FALSE(Canvas::of(nullptr));
}

TEST(Canvas, APieceKnowsWhereEachRowHasInk) {
  const uint32_t pixels[] = {0, 0x80FFFFFF, 0, 0xFF000000, 0,   // ink from column 1 to 3
                             0, 0,          0, 0,          0};  // none
  const InkedPixels piece = InkedPixels::fromArgb(pixels, 5 * 4, 5, 2);
  EXPECT_EQ(piece.rows[0].begin, 1);
  EXPECT_EQ(piece.rows[0].end, 4);
  EXPECT_EQ(piece.rows[1].begin, piece.rows[1].end);
}

}  // namespace
