#pragma once
// Drawing straight into the pixels of SDL's software renderer's output, for what it draws most:
// opaque fills and unscaled copies of small pieces with alpha (glyphs and letters). SDL fills
// with stores that bypass the cache and blends one pixel at a time; these fill through the cache
// and blend four pixels at a time, with SDL's own arithmetic, so the pixels come out the same.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

// A piece's pixels, ARGB8888 with alpha not premultiplied, and on each row the columns that
// have any ink (alpha above 0): only those are blended.
struct InkedPixels {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // width x height, rows top first
  struct Ink {
    uint16_t begin, end;  // [begin, end); begin == end for a row without ink
  };
  std::vector<Ink> rows;
  bool empty() const { return argb.empty(); }
  // From `pitch` bytes a row of ARGB8888 pixels.
  static InkedPixels fromArgb(const void* pixels, int pitch, int width, int height);
};

// Output pixels of 4 bytes, red, green and blue where ARGB8888 has them, and the rectangle
// drawing may touch (the clip).
struct Canvas {
  SDL_Surface* surface = nullptr;
  SDL_Rect clip{0, 0, 0, 0};
  explicit operator bool() const { return surface != nullptr; }
  // The canvas of a surface whose layout it can draw into; an empty one for any other.
  static Canvas of(SDL_Surface* surface);
};

// Fills [x0, x1) x [y0, y1) (within the clip) with the surface's own value of the colour, as
// SDL_FillRect does without blending.
void fillOpaque(const Canvas& canvas, int x0, int y0, int x1, int y1, SDL_Color colour);
// Draws the piece with its top-left corner at (x, y), blended as SDL blends a texture of
// per-pixel alpha without colour or alpha modulation: clear pixels leave the output as it is,
// opaque ones replace it, others mix (source x alpha >> 8) + (output x (255 - alpha) >> 8).
void blendPiece(const Canvas& canvas, int x, int y, const InkedPixels& piece);

}  // namespace engine
