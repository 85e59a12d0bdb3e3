#include "engine/scene/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "engine/scene/texture.h"
#include "engine/scene/tinted_pieces.h"

namespace engine {

namespace {
unsigned gGeneration = 1;

SDL_Color sdlColour(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

Rect intersection(const Rect& a, const Rect& b) {
  float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
  float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
  return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, Size designSize, SDL_Surface* output)
    : sdl_(sdl), output_(output), design_(designSize) {
  assert(sdl_);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  updateViewport();
}

// The software renderer blends fastest into its own output format (the headless surface's and a
// window's usual one); hardware renderers take the RGBA the images are read in.
uint32_t Renderer::textureFormat() const { return software_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32; }

unsigned Renderer::generation() { return gGeneration; }
void Renderer::startNewGeneration() { ++gGeneration; }

void Renderer::setDesignSize(Size s) {
  design_ = s;
  updateViewport();
}

void Renderer::updateViewport() {
  Mapping& m = map_;
  SDL_GetRendererOutputSize(sdl_, &m.outputW, &m.outputH);
  m.top = design_.height;
  if (m.outputW <= 0 || m.outputH <= 0 || design_.width <= 0 || design_.height <= 0) {
    m.scale = 1;
    m.offsetX = m.offsetY = 0;
    return;
  }
  // The whole design area, as large as fits, centred: bars on the sides that have room left.
  m.scale = std::min(m.outputW / design_.width, m.outputH / design_.height);
  m.offsetX = (m.outputW - design_.width * m.scale) / 2;
  m.offsetY = (m.outputH - design_.height * m.scale) / 2;
}

Vec2 Renderer::outputToDesign(Vec2 pixel) const {
  return {(pixel.x - map_.offsetX) / map_.scale, map_.top - (pixel.y - map_.offsetY) / map_.scale};
}

Vec2 Renderer::toOutput(Vec2 world) const {
  return {map_.offsetX + world.x * map_.scale, map_.offsetY + (map_.top - world.y) * map_.scale};
}

bool Renderer::touchesClip(float minX, float minY, float maxX, float maxY) const {
  const PixelRect& c = clipPixels_;
  return maxX >= c.x - 1 && minX <= c.x + c.w + 1 && maxY >= c.y - 1 && minY <= c.y + c.h + 1;
}

Renderer::PixelRect Renderer::toPixels(const Rect& world) const {
  const Mapping& m = map_;
  int x0 = static_cast<int>(std::lround(m.offsetX + world.minX() * m.scale));
  int x1 = static_cast<int>(std::lround(m.offsetX + world.maxX() * m.scale));
  int y0 = static_cast<int>(std::lround(m.offsetY + (m.top - world.maxY()) * m.scale));
  int y1 = static_cast<int>(std::lround(m.offsetY + (m.top - world.minY()) * m.scale));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Renderer::beginFrame(Color4B clear, bool keepsLastFrame) {
  updateViewport();
  // A software renderer's window draws into the window's surface, made anew after a resize.
  SDL_Window* window = software_ && !output_ ? SDL_RenderGetWindow(sdl_) : nullptr;
  frameCanvas_ = Canvas::of(window ? SDL_GetWindowSurface(window) : output_);
  drawCalls_ = 0;
  culled_ = 0;
  batch_.clear();
  batchTexture_ = nullptr;
  clips_.clear();
  keepsLastFrame_ = keepsLastFrame;
  limited_ = false;
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  PixelRect area = toPixels(Rect(0, 0, design_.width, design_.height));
  const bool letterboxed = area.x > 0 || area.y > 0 || area.w < map_.outputW || area.h < map_.outputH;
  if (letterboxed && !keepsLastFrame) {
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);  // the letterbox bars
    SDL_RenderClear(sdl_);
  }
  // The design area's fill waits for the first thing drawn: a full-screen opaque image hides it.
  background_ = clear;
  backgroundPending_ = true;
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  // Nothing is drawn into the letterbox bars.
  clips_.push_back(Rect(0, 0, design_.width, design_.height));
  applyClip();
}

void Renderer::fillBackground(bool opaque, int x0, int y0, int x1, int y1) {
  if (!backgroundPending_) return;
  backgroundPending_ = false;
  PixelRect area = toPixels(Rect(0, 0, design_.width, design_.height));
  if (opaque && x0 <= area.x && y0 <= area.y && x1 >= area.x + area.w && y1 >= area.y + area.h) return;
  if (const Canvas canvas = directCanvas()) {
    fillOpaque(canvas, area.x, area.y, area.x + area.w, area.y + area.h, sdlColour(background_));
    return;
  }
  SDL_Rect r{area.x, area.y, area.w, area.h};
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, background_.r, background_.g, background_.b, background_.a);
  SDL_RenderFillRect(sdl_, &r);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

Canvas Renderer::directCanvas() {
  if (picture_.active || !frameCanvas_) return Canvas{};
  Canvas canvas = frameCanvas_;
  const PixelRect& c = clipPixels_;
  const int x0 = std::max(0, c.x), y0 = std::max(0, c.y);
  const int x1 = std::min(canvas.clip.w, c.x + c.w), y1 = std::min(canvas.clip.h, c.y + c.h);
  canvas.clip = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderFlush(sdl_);  // what SDL has queued lands first
  return canvas;
}

void Renderer::limitFrameTo(const Rect& world) {
  assert(keepsLastFrame_ && !picture_.active);
  pushClip(world);
  damage_ = clipPixels_;
  limited_ = true;
}

bool Renderer::frameDamage(SDL_Rect& damage) const {
  if (!limited_) return false;
  damage = SDL_Rect{damage_.x, damage_.y, damage_.w, damage_.h};
  return true;
}

void Renderer::beginMeasuring() {
  assert(!measuring_ && !picture_.active);
  flush();
  measuring_ = true;
  measured_[0] = measured_[1] = measured_[2] = measured_[3] = 0;
}

void Renderer::measure(float x0, float y0, float x1, float y1) {
  const PixelRect& c = clipPixels_;
  x0 = std::max(x0, static_cast<float>(c.x)), y0 = std::max(y0, static_cast<float>(c.y));
  x1 = std::min(x1, static_cast<float>(c.x + c.w)), y1 = std::min(y1, static_cast<float>(c.y + c.h));
  if (x1 <= x0 || y1 <= y0) return;
  float* m = measured_;
  if (m[2] <= m[0]) {
    m[0] = x0, m[1] = y0, m[2] = x1, m[3] = y1;
  } else {
    m[0] = std::min(m[0], x0), m[1] = std::min(m[1], y0), m[2] = std::max(m[2], x1), m[3] = std::max(m[3], y1);
  }
}

Rect Renderer::endMeasuring() {
  assert(measuring_);
  measuring_ = false;
  const float* m = measured_;
  if (m[2] <= m[0]) return Rect();
  // Whole pixels, one more each way: what the rasteriser's rounding might reach.
  const Vec2 topLeft = outputToDesign({std::floor(m[0]) - 1, std::floor(m[1]) - 1});
  const Vec2 bottomRight = outputToDesign({std::ceil(m[2]) + 1, std::ceil(m[3]) + 1});
  return Rect(topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y);
}

void Renderer::endFrame() {
  flush();
  fillBackground();
  lastDrawCalls_ = drawCalls_;
  lastCulled_ = culled_;
}

void Renderer::drawTriangles(Texture* texture, const Vertex* vertices, std::size_t count) {
  if (count == 0 || clipPixels_.w <= 0 || clipPixels_.h <= 0) return;
  if (picture_.copying) picture_.copiedAll = false;
  float minX = vertices[0].position.x, maxX = minX, minY = vertices[0].position.y, maxY = minY;
  for (std::size_t i = 1; i < count; ++i) {
    minX = std::min(minX, vertices[i].position.x), maxX = std::max(maxX, vertices[i].position.x);
    minY = std::min(minY, vertices[i].position.y), maxY = std::max(maxY, vertices[i].position.y);
  }
  Vec2 topLeft = toOutput({minX, maxY}), bottomRight = toOutput({maxX, minY});
  if (!touchesClip(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y)) {
    ++culled_;
    return;
  }
  if (measuring_) return measure(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  if (texture != batchTexture_) flush();
  batchTexture_ = texture;
  // Vertices are kept in output pixels, ready for SDL.
  for (std::size_t i = 0; i < count; ++i) {
    Vertex v = vertices[i];
    v.position = toOutput(v.position);
    batch_.push_back(v);
  }
}

void Renderer::drawQuad(Texture* texture, const Vec2 corners[4], const Vec2 uv[4], Color4B color) {
  if (measuring_) {
    const Vertex v[4] = {
        {corners[0], uv[0], color}, {corners[1], uv[1], color}, {corners[2], uv[2], color}, {corners[3], uv[3], color}};
    return drawTriangles(texture, v, 4);  // measured by its bounds
  }
  if (software_ && copyQuad(texture, corners, uv, color)) return;
  if (backgroundPending_) {
    // An upright, opaque quad over the whole design area hides the background fill.
    const Vec2 tl = toOutput(corners[3]), br = toOutput(corners[1]);
    bool upright = corners[0].x == corners[3].x && corners[1].x == corners[2].x && corners[0].y == corners[1].y &&
                   corners[2].y == corners[3].y;
    int x0 = static_cast<int>(tl.x), y0 = static_cast<int>(tl.y), x1 = static_cast<int>(br.x),
        y1 = static_cast<int>(br.y);
    bool opaque = upright && color.a == 255 &&
                  (!texture || texture->isOpaque(static_cast<int>(uv[3].x * texture->width()),
                                                 static_cast<int>(uv[3].y * texture->height() + 1e-3f),
                                                 static_cast<int>((uv[1].x - uv[3].x) * texture->width() + 1e-3f),
                                                 static_cast<int>((uv[1].y - uv[3].y) * texture->height() + 1e-3f)));
    fillBackground(opaque, x0, y0, x1, y1);
  }
  const int order[6] = {0, 1, 2, 0, 2, 3};
  Vertex v[6];
  for (int i = 0; i < 6; ++i) v[i] = Vertex{corners[order[i]], uv[order[i]], color};
  drawTriangles(texture, v, 6);
}

bool Renderer::copyQuad(Texture* texture, const Vec2 corners[4], const Vec2 uv[4], Color4B color) {
  // Output pixels, y down: bl, br, tr, tl.
  const Vec2 p[4] = {toOutput(corners[0]), toOutput(corners[1]), toOutput(corners[2]), toOutput(corners[3])};
  bool upright = p[0].x == p[3].x && p[1].x == p[2].x && p[0].y == p[1].y && p[2].y == p[3].y && p[1].x > p[0].x &&
                 p[0].y > p[3].y;
  if (!upright) return false;
  SDL_Texture* sdl = nullptr;
  SDL_Rect src{};
  if (texture) {
    bool straight = uv[0].x == uv[3].x && uv[1].x == uv[2].x && uv[0].y == uv[1].y && uv[2].y == uv[3].y &&
                    uv[1].x > uv[0].x && uv[0].y > uv[3].y;
    if (!straight) return false;
    // Texture pixels as the triangle rasteriser takes them: truncated (after float noise).
    auto texel = [](float t, int size) { return static_cast<int>(t * static_cast<float>(size) + 1e-3f); };
    src.x = texel(uv[0].x, texture->width());
    src.y = texel(uv[3].y, texture->height());
    src.w = texel(uv[1].x, texture->width()) - src.x;
    src.h = texel(uv[0].y, texture->height()) - src.y;
    sdl = texture->sdl();
    if (!sdl || src.w <= 0 || src.h <= 0) return true;  // nothing to draw
  }
  // The triangle rasteriser truncates vertex coordinates; a rectangle cut the same way covers
  // the same pixels.
  int x0 = static_cast<int>(p[0].x), x1 = static_cast<int>(p[1].x);
  int y0 = static_cast<int>(p[3].y), y1 = static_cast<int>(p[0].y);
  const PixelRect& c = clipPixels_;
  if (x1 <= x0 || y1 <= y0 || x1 <= c.x || x0 >= c.x + c.w || y1 <= c.y || y0 >= c.y + c.h) {
    ++culled_;
    return true;
  }
  flush();  // triangles queued before this quad are drawn before it
  SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                static_cast<float>(y1 - y0)};
  if (sdl) {
    // Large opaque pieces (backgrounds, panel middles) skip blending, the costliest part of a
    // blit; small ones are not worth the look-up.
    const int kOpaqueCheckArea = 64 * 64;
    bool opaque =
        color.a == 255 && (x1 - x0) * (y1 - y0) >= kOpaqueCheckArea && texture->isOpaque(src.x, src.y, src.w, src.h);
    if (picture_.copying) {
      noteCopied(texture, src, PixelRect{x0, y0, x1 - x0, y1 - y0}, color.a);
      opaque = true;  // copied as it is
    }
    fillBackground(opaque, x0, y0, x1, y1);
    // A tinted piece copied one to one with its own alpha (glyphs, letters) is blended straight
    // into the output from its tinted copy's pixels.
    const Color3B tint{color.r, color.g, color.b};
    TintedPieces::Copy* tinted = tint == Color3B{255, 255, 255} ? nullptr : tintedCopy(*texture, src, tint);
    const bool direct =
        tinted && color.a == 255 && !opaque && x1 - x0 == src.w && y1 - y0 == src.h && frameCanvas_ && !picture_.active;
    const InkedPixels* pixels = direct ? piecePixels(*tinted, src.w, src.h) : nullptr;
    if (const Canvas canvas = pixels ? directCanvas() : Canvas{}) {
      blendPiece(canvas, x0, y0, *pixels);
      ++drawCalls_;
      return true;
    }
    if (tinted) {
      sdl = tinted->sdl;
      src = SDL_Rect{0, 0, src.w, src.h};
    }
    SDL_SetTextureBlendMode(sdl, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (tinted) {
      SDL_SetTextureColorMod(sdl, 255, 255, 255);
    } else {
      SDL_SetTextureColorMod(sdl, color.r, color.g, color.b);
    }
    SDL_SetTextureAlphaMod(sdl, color.a);
    SDL_RenderCopyF(sdl_, sdl, &src, &dst);
  } else {
    if (picture_.copying) noteCopied(nullptr, SDL_Rect{}, PixelRect{x0, y0, x1 - x0, y1 - y0}, color.a);
    fillBackground(color.a == 255, x0, y0, x1, y1);
    const bool blend = color.a != 255 && !picture_.copying;
    if (const Canvas canvas = blend ? Canvas{} : directCanvas()) {
      fillOpaque(canvas, x0, y0, x1, y1, sdlColour(color));
      ++drawCalls_;
      return true;
    }
    SDL_SetRenderDrawBlendMode(sdl_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(sdl_, &dst);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);  // what flat triangles blend with
  }
  ++drawCalls_;
  return true;
}

void Renderer::noteCopied(Texture* texture, const SDL_Rect& src, const PixelRect& dst, uint8_t alpha) {
  const PixelRect& c = clipPixels_;
  auto add = [&](int x, int y, int w, int h, bool opaque) {
    const int x0 = std::max(x, c.x), y0 = std::max(y, c.y);
    const int x1 = std::min(x + w, c.x + c.w), y1 = std::min(y + h, c.y + c.h);
    if (x1 > x0 && y1 > y0) picture_.copied.push_back(PicturePiece{x0, y0, x1 - x0, y1 - y0, opaque});
  };
  if (!texture || alpha != 255) return add(dst.x, dst.y, dst.w, dst.h, alpha == 255);
  // A stretched piece takes each of its pixels from its source rectangle; one that keeps its
  // rows (or columns) one to one is cut into runs of them opaque throughout or not, so that
  // only a panel's soft rim is blended when it is shown.
  const bool byRows = dst.h == src.h, byColumns = !byRows && dst.w == src.w;
  if (!byRows && !byColumns) return add(dst.x, dst.y, dst.w, dst.h, texture->isOpaque(src.x, src.y, src.w, src.h));
  const int count = byRows ? src.h : src.w;
  auto opaqueAt = [&](int i) {
    return byRows ? texture->isOpaque(src.x, src.y + i, src.w, 1) : texture->isOpaque(src.x + i, src.y, 1, src.h);
  };
  int start = 0;
  bool runOpaque = opaqueAt(0);
  for (int i = 1; i <= count; ++i) {
    const bool opaque = i < count && opaqueAt(i);
    if (i < count && opaque == runOpaque) continue;
    if (byRows) {
      add(dst.x, dst.y + start, dst.w, i - start, runOpaque);
    } else {
      add(dst.x + start, dst.y, i - start, dst.h, runOpaque);
    }
    start = i;
    runOpaque = opaque;
  }
}

bool Renderer::takeCopiedPieces(std::vector<PicturePiece>& pieces) {
  assert(picture_.active && picture_.copying);
  flush();
  pieces = std::move(picture_.copied);
  picture_.copied.clear();
  return picture_.copiedAll;
}

TintedPieces::Copy* Renderer::tintedCopy(Texture& texture, const SDL_Rect& src, Color3B tint) {
  if (!texture.sdl()) return nullptr;
  const TintedPieces::Piece piece{src.x, src.y, src.w, src.h, tint};
  if (TintedPieces::Copy* made = texture.tinted().find(piece)) return made;
  if (!SDL_RenderTargetSupported(sdl_)) return nullptr;
  SDL_Texture* copy = SDL_CreateTexture(sdl_, textureFormat(), SDL_TEXTUREACCESS_TARGET, src.w, src.h);
  if (!copy) return nullptr;
  // Every pixel tinted once, alpha kept: the same arithmetic as the tinting blitter's.
  SDL_Texture* target = SDL_GetRenderTarget(sdl_);
  SDL_SetRenderTarget(sdl_, copy);
  SDL_SetTextureBlendMode(texture.sdl(), SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture.sdl(), tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture.sdl(), 255);
  SDL_RenderCopy(sdl_, texture.sdl(), &src, nullptr);
  SDL_SetRenderTarget(sdl_, target);
  applyClip();  // a change of target drops the clip
  SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
  // Twice the texture: a tour of the app tints at most a sixth of that (text in black, grey and
  // the tajweed colours included); a long session drops the oldest pieces.
  const int64_t kMaxTintedPixels = 2 * static_cast<int64_t>(texture.width()) * texture.height();
  return texture.tinted().add(piece, copy, kMaxTintedPixels);
}

const InkedPixels* Renderer::piecePixels(TintedPieces::Copy& copy, int w, int h) {
  if (copy.pixels.empty() && !copy.unreadable) {
    std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * h);
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, copy.sdl);
    const bool read = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(sdl_, target);
    applyClip();  // a change of target drops the clip
    if (read) copy.pixels = InkedPixels::fromArgb(pixels.data(), w * 4, w, h);
    copy.unreadable = copy.pixels.empty();
  }
  return copy.pixels.empty() ? nullptr : &copy.pixels;
}

void Renderer::fillRect(const AffineTransform& toWorld, const Rect& local, Color4B color) {
  Vec2 corners[4] = {toWorld.apply({local.minX(), local.minY()}), toWorld.apply({local.maxX(), local.minY()}),
                     toWorld.apply({local.maxX(), local.maxY()}), toWorld.apply({local.minX(), local.maxY()})};
  const Vec2 uv[4] = {};
  drawQuad(nullptr, corners, uv, color);
}

void Renderer::flush() {
  if (batch_.empty()) return;
  fillBackground();
  SDL_Texture* texture = batchTexture_ ? batchTexture_->sdl() : nullptr;
  if (!batchTexture_ || texture) {
    static_assert(sizeof(Color4B) == sizeof(SDL_Color));
    if (texture) {
      // Copies leave their tint and blend mode on the texture; triangles carry their own colour.
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    }
    const Vertex* v = batch_.data();
    int stride = sizeof(Vertex);
    SDL_RenderGeometryRaw(sdl_, texture, &v->position.x, stride, reinterpret_cast<const SDL_Color*>(&v->color), stride,
                          &v->uv.x, stride, static_cast<int>(batch_.size()), nullptr, 0, 0);
    ++drawCalls_;
  }
  batch_.clear();
}

void Renderer::beginPicture(SDL_Texture* target, const Rect& area, int widthPixels, int heightPixels, Vec2 phase,
                            PictureKind kind) {
  assert(!picture_.active);
  flush();
  picture_ = PictureState{
      true, SDL_GetRenderTarget(sdl_), map_, clips_, backgroundPending_, kind == PictureKind::COPYING, true, {}};
  SDL_SetRenderTarget(sdl_, target);
  if (kind == PictureKind::BLENDED) {  // the others cover what they show
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
  }
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  // The area's top-left corner is the texture's origin, shifted by the phase.
  map_ = Mapping{map_.scale, phase.x - area.minX() * map_.scale, phase.y, area.maxY(), widthPixels, heightPixels};
  // An opaque picture starts from the frame's background, as the frame does.
  backgroundPending_ = kind == PictureKind::OPAQUE;
  // The clip is the whole texture, the phase's part-pixels included.
  const float s = map_.scale;
  clips_.assign(1, Rect(area.minX() - phase.x / s, area.maxY() + phase.y / s - heightPixels / s, widthPixels / s,
                        heightPixels / s));
  applyClip();
}

void Renderer::endPicture() {
  assert(picture_.active);
  flush();
  SDL_SetRenderTarget(sdl_, picture_.previousTarget);
  map_ = picture_.mapping;
  clips_ = std::move(picture_.clips);
  backgroundPending_ = picture_.backgroundPending;
  picture_ = PictureState{};
  applyClip();
}

bool Renderer::readPicture(void* pixels, int pitch) {
  assert(picture_.active);
  flush();
  SDL_Rect whole{0, 0, map_.outputW, map_.outputH};
  if (SDL_RenderReadPixels(sdl_, &whole, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) != 0) {
    logWarn("cannot read a picture back: %s", SDL_GetError());
    return false;
  }
  return true;
}

void Renderer::drawPicture(SDL_Texture* texture, int x, int y, const std::vector<PicturePiece>& pieces, uint8_t opacity,
                           bool premultiplied) {
  if (!texture || opacity == 0) return;
  flush();
  // Premultiplied colours fade with the colour modulation too.
  const uint8_t colour = premultiplied ? opacity : 255;
  SDL_SetTextureColorMod(texture, colour, colour, colour);
  SDL_SetTextureAlphaMod(texture, opacity);
  SDL_BlendMode blending = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &blending);
  const PixelRect& c = clipPixels_;
  for (const PicturePiece& piece : pieces) {
    const SDL_Rect src{piece.x, piece.y, piece.w, piece.h}, dst{x + piece.x, y + piece.y, piece.w, piece.h};
    if (dst.x + dst.w <= c.x || dst.x >= c.x + c.w || dst.y + dst.h <= c.y || dst.y >= c.y + c.h) {
      ++culled_;
      continue;
    }
    if (measuring_) {
      measure(static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.x + dst.w),
              static_cast<float>(dst.y + dst.h));
      continue;
    }
    const bool opaque = piece.opaque && opacity == 255;
    fillBackground(opaque, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);  // an opaque piece may hide it
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : blending);
    SDL_RenderCopy(sdl_, texture, &src, &dst);
    ++drawCalls_;
  }
  SDL_SetTextureBlendMode(texture, blending);
}

void Renderer::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    clipPixels_ = PixelRect{0, 0, map_.outputW, map_.outputH};
    return;
  }
  PixelRect p = toPixels(clips_.back());
  clipPixels_ = p;
  SDL_Rect r{p.x, p.y, p.w, p.h};
  SDL_RenderSetClipRect(sdl_, &r);
}

bool Renderer::isClippedAway(const Rect& world) const {
  const Vec2 topLeft = toOutput({world.minX(), world.maxY()}), bottomRight = toOutput({world.maxX(), world.minY()});
  return !touchesClip(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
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
  fillBackground();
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
