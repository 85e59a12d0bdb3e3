#include "engine/scene/tinted_pieces.h"

#include <SDL.h>

#include <algorithm>

#include "engine/scene/renderer.h"

namespace engine {

TintedPieces::TintedPieces() : generation_(Renderer::generation()) {}

TintedPieces::~TintedPieces() {
  // Copies that outlived their renderer were already freed by SDL together with it.
  if (generation_ != Renderer::generation()) return;
  for (auto& [piece, copy] : copies_) SDL_DestroyTexture(copy.sdl);
}

TintedPieces::Copy* TintedPieces::find(const Piece& piece) {
  auto it = copies_.find(piece);
  if (it == copies_.end()) return nullptr;
  it->second.lastUse = ++uses_;
  return &it->second;
}

TintedPieces::Copy* TintedPieces::add(const Piece& piece, SDL_Texture* copy, int64_t maxPixels) {
  const int64_t area = static_cast<int64_t>(piece.w) * piece.h;
  while (!copies_.empty() && pixels_ + area > maxPixels) evictOldest();
  pixels_ += area;
  return &(copies_[piece] = Copy{copy, ++uses_, InkedPixels{}, false});
}

void TintedPieces::evictOldest() {
  auto oldest = std::min_element(copies_.begin(), copies_.end(),
                                 [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
  SDL_DestroyTexture(oldest->second.sdl);  // SDL first draws what is queued with it
  pixels_ -= static_cast<int64_t>(oldest->first.w) * oldest->first.h;
  copies_.erase(oldest);
}

}  // namespace engine
