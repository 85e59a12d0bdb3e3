#pragma once
// Tinted copies of rectangles of one texture (made by the renderer): the software renderer's
// tinting blitter is several times slower than its plain one, and tinting only the rectangles
// that are drawn costs a fraction of a copy of the whole texture, in time and in memory. A copy
// is a texture; one drawn straight into the output keeps its pixels beside it too.
#include <cstdint>
#include <map>
#include <utility>

#include "engine/base/types.h"
#include "engine/scene/canvas.h"

struct SDL_Texture;

namespace engine {

class TintedPieces {
 public:
  struct Piece {
    int x, y, w, h;  // texture pixels, origin top-left
    Color3B tint;
    bool operator<(const Piece& o) const { return key() < o.key(); }
    // Every field in two numbers, compared at once (sides are below 2^16 pixels).
    std::pair<uint64_t, uint32_t> key() const {
      return {uint64_t(uint16_t(x)) << 48 | uint64_t(uint16_t(y)) << 32 | uint64_t(uint16_t(w)) << 16 | uint16_t(h),
              uint32_t(tint.r) << 16 | uint32_t(tint.g) << 8 | tint.b};
    }
  };
  TintedPieces();
  ~TintedPieces();
  TintedPieces(const TintedPieces&) = delete;
  TintedPieces& operator=(const TintedPieces&) = delete;

  struct Copy {
    SDL_Texture* sdl;
    uint64_t lastUse;
    InkedPixels pixels;       // its pixels, once drawn straight into the output
    bool unreadable = false;  // its pixels could not be read back
  };
  Copy* find(const Piece& piece);
  // Takes `copy` (piece.w x piece.h pixels). All copies together hold at most `maxPixels`: the
  // least recently used go to make room.
  Copy* add(const Piece& piece, SDL_Texture* copy, int64_t maxPixels);
  int64_t pixels() const { return pixels_; }
  std::size_t size() const { return copies_.size(); }

 private:
  void evictOldest();
  std::map<Piece, Copy> copies_;
  int64_t pixels_ = 0;
  uint64_t uses_ = 0;
  unsigned generation_;  // of the renderer the copies were made with
};

}  // namespace engine
