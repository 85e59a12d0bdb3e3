#pragma once
// Tinted copies of rectangles of one texture (made by the renderer): the software renderer's
// tinting blitter is several times slower than its plain one, and tinting only the rectangles
// that are drawn costs a fraction of a copy of the whole texture, in time and in memory.
#include <cstdint>
#include <map>
#include <tuple>

#include "engine/base/types.h"

struct SDL_Texture;

namespace engine {

class TintedPieces {
 public:
  struct Piece {
    int x, y, w, h;  // texture pixels, origin top-left
    Color3B tint;
    bool operator<(const Piece& o) const {
      return std::tie(x, y, w, h, tint.r, tint.g, tint.b) < std::tie(o.x, o.y, o.w, o.h, o.tint.r, o.tint.g, o.tint.b);
    }
  };
  TintedPieces();
  ~TintedPieces();
  TintedPieces(const TintedPieces&) = delete;
  TintedPieces& operator=(const TintedPieces&) = delete;

  SDL_Texture* find(const Piece& piece);
  // Takes `copy` (piece.w x piece.h pixels). All copies together hold at most `maxPixels`: the
  // least recently used go to make room.
  void add(const Piece& piece, SDL_Texture* copy, int64_t maxPixels);
  int64_t pixels() const { return pixels_; }
  std::size_t size() const { return copies_.size(); }

 private:
  struct Copy {
    SDL_Texture* sdl;
    uint64_t lastUse;
  };
  void evictOldest();
  std::map<Piece, Copy> copies_;
  int64_t pixels_ = 0;
  uint64_t uses_ = 0;
  unsigned generation_;  // of the renderer the copies were made with
};

}  // namespace engine
