#include "engine/scene/picture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/renderer.h"

namespace engine {

Picture::~Picture() { release(); }

void Picture::release() {
  // A texture of an SDL renderer that is gone went with it.
  if (texture_ && generation_ == Renderer::generation()) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  current_ = false;
}

bool Picture::isCurrent(const Renderer& renderer) const {
  return current_ && texture_ && generation_ == Renderer::generation() && scale_ == renderer.outputScale();
}

bool Picture::record(Renderer& renderer, const Rect& area, const std::function<void()>& draw) {
  current_ = false;
  if (generation_ != Renderer::generation()) texture_ = nullptr;
  const float scale = renderer.outputScale();
  const int width = static_cast<int>(std::ceil(area.size.width * scale));
  const int height = static_cast<int>(std::ceil(area.size.height * scale));
  SDL_Renderer* sdl = renderer.sdl();
  SDL_RendererInfo info{};
  if (width <= 0 || height <= 0 || renderer.inPicture() || !SDL_RenderTargetSupported(sdl) ||
      SDL_GetRendererInfo(sdl, &info) != 0 || (info.max_texture_width > 0 && width > info.max_texture_width) ||
      (info.max_texture_height > 0 && height > info.max_texture_height)) {
    release();
    return false;
  }
  if (texture_ && (width != width_ || height != height_)) release();
  if (!texture_) {
    texture_ = SDL_CreateTexture(sdl, renderer.textureFormat(), SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture_) {
      logWarn("cannot make a %d x %d picture, drawn directly instead: %s", width, height, SDL_GetError());
      return false;
    }
    width_ = width;
    height_ = height;
    generation_ = Renderer::generation();
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    // Blending premultiplied colours as they are saves reading them back, where the renderer can.
    const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    premultiplied_ = SDL_SetTextureBlendMode(texture_, premultiplied) == 0;
    if (!premultiplied_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  }
  area_ = area;
  scale_ = scale;
  renderer.beginPicture(texture_, area, width, height);
  draw();
  bool ok = premultiplied_ || unpremultiply(renderer);
  renderer.endPicture();
  current_ = ok;
  if (!ok) release();
  return ok;
}

bool Picture::unpremultiply(Renderer& renderer) {
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width_) * height_);
  if (!renderer.readPicture(pixels.data(), width_ * 4)) return false;
  for (uint32_t& p : pixels) {
    const uint32_t a = p >> 24;
    if (a == 255) continue;
    if (a == 0) {
      p = 0;
      continue;
    }
    auto plain = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    p = (a << 24) | plain((p >> 16) & 255) << 16 | plain((p >> 8) & 255) << 8 | plain(p & 255);
  }
  if (SDL_UpdateTexture(texture_, nullptr, pixels.data(), width_ * 4) != 0) {
    logWarn("cannot update a picture, drawn directly instead: %s", SDL_GetError());
    return false;
  }
  return true;
}

void Picture::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
  if (!isCurrent(renderer)) return;
  renderer.drawPicture(texture_, toWorld.apply({area_.minX(), area_.maxY()}), width_, height_, opacity, premultiplied_);
}

void Picture::visit(Node& node, const Rect& area, Renderer& renderer, const AffineTransform& parentToWorld,
                    uint8_t parentOpacity) {
  if (!node.isVisible()) return;
  const AffineTransform toWorld = node.getNodeToParentTransform().concat(parentToWorld);
  const auto displayed = static_cast<uint8_t>(node.getOpacity() * parentOpacity / 255);
  if (isCurrent(renderer) ||
      record(renderer, area, [&] { node.drawSubtree(renderer, AffineTransform::IDENTITY, 255); })) {
    draw(renderer, toWorld, displayed);
  } else {
    node.drawSubtree(renderer, toWorld, displayed);
  }
}

}  // namespace engine
