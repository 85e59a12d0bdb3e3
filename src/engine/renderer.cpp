#include "engine/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/log.h"
#include "engine/sprite.h"

namespace engine {

namespace {
unsigned gGeneration = 1;

Rect intersection(const Rect& a, const Rect& b) {
  float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, Size designSize) : sdl_(sdl), design_(designSize) {
  assert(sdl_);
  updateViewport();
}

unsigned Renderer::generation() { return gGeneration; }
void Renderer::startNewGeneration() { ++gGeneration; }

void Renderer::setDesignSize(Size s) {
  design_ = s;
  updateViewport();
}

void Renderer::updateViewport() {
  SDL_GetRendererOutputSize(sdl_, &outputW_, &outputH_);
  if (outputW_ <= 0 || outputH_ <= 0 || design_.width <= 0 || design_.height <= 0) {
    scale_ = 1;
    offsetX_ = offsetY_ = 0;
    return;
  }
  // The whole design area, as large as fits, centred: bars on the sides that have room left.
  scale_ = std::min(outputW_ / design_.width, outputH_ / design_.height);
  offsetX_ = (outputW_ - design_.width * scale_) / 2;
  offsetY_ = (outputH_ - design_.height * scale_) / 2;
}

Vec2 Renderer::outputToDesign(Vec2 pixel) const {
  return {(pixel.x - offsetX_) / scale_, design_.height - (pixel.y - offsetY_) / scale_};
}

Renderer::PixelRect Renderer::toPixels(const Rect& world) const {
  int x0 = static_cast<int>(std::lround(offsetX_ + world.minX() * scale_));
  int x1 = static_cast<int>(std::lround(offsetX_ + world.maxX() * scale_));
  int y0 = static_cast<int>(std::lround(offsetY_ + (design_.height - world.maxY()) * scale_));
  int y1 = static_cast<int>(std::lround(offsetY_ + (design_.height - world.minY()) * scale_));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Renderer::beginFrame(Color4B clear) {
  updateViewport();
  drawCalls_ = 0;
  batch_.clear();
  batchTexture_ = nullptr;
  clips_.clear();
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  PixelRect area = toPixels(Rect(0, 0, design_.width, design_.height));
  SDL_Rect r{area.x, area.y, area.w, area.h};
  SDL_SetRenderDrawColor(sdl_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderFillRect(sdl_, &r);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  // Nothing is drawn into the letterbox bars.
  clips_.push_back(Rect(0, 0, design_.width, design_.height));
  applyClip();
}

void Renderer::endFrame() {
  flush();
  lastDrawCalls_ = drawCalls_;
}

void Renderer::drawTriangles(Texture* texture, const Vertex* vertices, std::size_t count) {
  if (count == 0) return;
  if (!clips_.empty() && (clips_.back().size.width <= 0 || clips_.back().size.height <= 0)) return;
  if (texture != batchTexture_) flush();
  batchTexture_ = texture;
  // Vertices are kept in output pixels, ready for SDL.
  for (std::size_t i = 0; i < count; ++i) {
    Vertex v = vertices[i];
    v.position = {offsetX_ + v.position.x * scale_, offsetY_ + (design_.height - v.position.y) * scale_};
    batch_.push_back(v);
  }
}

void Renderer::drawQuad(Texture* texture, const Vec2 corners[4], const Vec2 uv[4], Color4B color) {
  const int order[6] = {0, 1, 2, 0, 2, 3};
  Vertex v[6];
  for (int i = 0; i < 6; ++i) v[i] = Vertex{corners[order[i]], uv[order[i]], color};
  drawTriangles(texture, v, 6);
}

void Renderer::fillRect(const AffineTransform& toWorld, const Rect& local, Color4B color) {
  Vec2 corners[4] = {toWorld.apply({local.minX(), local.minY()}), toWorld.apply({local.maxX(), local.minY()}),
                     toWorld.apply({local.maxX(), local.maxY()}), toWorld.apply({local.minX(), local.maxY()})};
  const Vec2 uv[4] = {};
  drawQuad(nullptr, corners, uv, color);
}

void Renderer::flush() {
  if (batch_.empty()) return;
  SDL_Texture* texture = batchTexture_ ? batchTexture_->sdl() : nullptr;
  if (!batchTexture_ || texture) {
    static_assert(sizeof(Color4B) == sizeof(SDL_Color));
    const Vertex* v = batch_.data();
    int stride = sizeof(Vertex);
    SDL_RenderGeometryRaw(sdl_, texture, &v->position.x, stride, reinterpret_cast<const SDL_Color*>(&v->color),
                          stride, &v->uv.x, stride, static_cast<int>(batch_.size()), nullptr, 0, 0);
    ++drawCalls_;
  }
  batch_.clear();
}

void Renderer::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    return;
  }
  PixelRect p = toPixels(clips_.back());
  SDL_Rect r{p.x, p.y, p.w, p.h};
  SDL_RenderSetClipRect(sdl_, &r);
}

void Renderer::pushClip(const Rect& world) {
  flush();
  clips_.push_back(clips_.empty() ? world : intersection(clips_.back(), world));
  applyClip();
}

void Renderer::popClip() {
  assert(!clips_.empty());
  flush();
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

bool Renderer::readPixels(std::vector<Color4B>& pixels, int& width, int& height) {
  flush();
  PixelRect area = toPixels(Rect(0, 0, design_.width, design_.height));
  if (area.w <= 0 || area.h <= 0) return false;
  pixels.assign(static_cast<std::size_t>(area.w) * area.h, Color4B{});
  SDL_Rect r{area.x, area.y, area.w, area.h};
  if (SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_RGBA32, pixels.data(), area.w * 4) != 0) {
    logWarn("cannot read the frame back: %s", SDL_GetError());
    return false;
  }
  width = area.w;
  height = area.h;
  return true;
}

bool Renderer::saveScreenshot(const std::string& pngPath) {
  std::vector<Color4B> pixels;
  int w = 0, h = 0;
  if (!readPixels(pixels, w, h)) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    logWarn("cannot make a surface for the screenshot: %s", SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(surface, pngPath.c_str()) == 0;
  if (!ok) logWarn("cannot write the screenshot %s: %s", pngPath.c_str(), IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
