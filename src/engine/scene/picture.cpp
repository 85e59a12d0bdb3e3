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
  shownUnchanged_ = false;
}

bool Picture::isCurrent(const Renderer& renderer) const {
  return current_ && texture_ && generation_ == Renderer::generation() && scale_ == renderer.outputScale();
}

namespace {
// Where a world point lands in the output: the whole pixel and the fraction past it.
void splitPixel(const Renderer& renderer, Vec2 world, Vec2& whole, Vec2& fraction) {
  const Vec2 p = renderer.toOutput(world);
  whole = Vec2(std::floor(p.x), std::floor(p.y));
  fraction = Vec2(p.x - whole.x, p.y - whole.y);
}
}  // namespace

bool Picture::record(Renderer& renderer, const Rect& area, Vec2 corner, const std::function<void()>& draw) {
  current_ = false;
  if (generation_ != Renderer::generation()) texture_ = nullptr;
  const float scale = renderer.outputScale();
  // One pixel more each way leaves room for the fraction of a pixel the drawing is shifted by.
  const int width = static_cast<int>(std::ceil(area.size.width * scale)) + 1;
  const int height = static_cast<int>(std::ceil(area.size.height * scale)) + 1;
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
    // Blending premultiplied colours as they are saves reading them back, where the renderer can;
    // copied pieces keep their colours as they are.
    const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    premultiplied_ = !copying_ && SDL_SetTextureBlendMode(texture_, premultiplied) == 0;
    if (!premultiplied_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  }
  area_ = area;
  scale_ = scale;
  Vec2 whole;
  splitPixel(renderer, corner, whole, phase_);
  using Kind = Renderer::PictureKind;
  renderer.beginPicture(texture_, area, width, height, phase_,
                        copying_  ? Kind::COPYING
                        : opaque_ ? Kind::OPAQUE
                                  : Kind::BLENDED);
  draw();
  bool ok = true;
  if (copying_) {
    ok = renderer.takeCopiedPieces(pieces_);
  } else if (opaque_) {
    // Every pixel of the area painted: one copy without blending, and nothing to read back.
    pieces_.assign(1, Renderer::PicturePiece{0, 0, width - 1, height - 1, true});
  } else {
    pieces_.assign(1, Renderer::PicturePiece{0, 0, width, height, false});
    ok = premultiplied_ || unpremultiply(renderer);
  }
  renderer.endPicture();
  current_ = ok;
  if (!ok) release();
  return ok;
}

bool Picture::unpremultiply(Renderer& renderer) {
  std::vector<uint32_t> pixels(static_cast<std::size_t>(width_) * height_);
  if (!renderer.readPicture(pixels.data(), width_ * 4)) return false;
  // 65535 / alpha, so that a division is a multiplication and a shift.
  static const auto inverse = [] {
    std::vector<uint32_t> table(256, 0);
    for (uint32_t a = 1; a < 256; ++a) table[a] = (255u * 65536u + a / 2) / a;
    return table;
  }();
  for (uint32_t& p : pixels) {
    const uint32_t a = p >> 24;
    if (a == 255 || a == 0) continue;
    auto plain = [f = inverse[a]](uint32_t c) { return std::min<uint32_t>(255, (c * f + 32768) >> 16); };
    p = (a << 24) | plain((p >> 16) & 255) << 16 | plain((p >> 8) & 255) << 8 | plain(p & 255);
  }
  if (SDL_UpdateTexture(texture_, nullptr, pixels.data(), width_ * 4) != 0) {
    logWarn("cannot update a picture, drawn directly instead: %s", SDL_GetError());
    return false;
  }
  findPieces(pixels);
  return true;
}

void Picture::findPieces(const std::vector<uint32_t>& pixels) {
  // Bands of rows, each cut to the columns with ink, and its widest run of columns opaque
  // throughout copied without blending. Blending a picture's empty pixels costs as much as
  // blending its ink, and a panel's soft edges would otherwise make it blend all of its middle.
  const int kBand = 16;
  const int kLeastOpaqueRun = 64;  // columns; a narrower run is not worth a copy of its own
  pieces_.clear();
  // A piece like one that ends just above it lengthens that one instead.
  auto add = [&](Renderer::PicturePiece piece) {
    if (piece.w <= 0) return;
    for (Renderer::PicturePiece& above : pieces_) {
      if (above.y + above.h == piece.y && above.x == piece.x && above.w == piece.w && above.opaque == piece.opaque) {
        above.h += piece.h;
        return;
      }
    }
    pieces_.push_back(piece);
  };
  std::vector<char> ink(width_), opaque(width_);
  for (int y0 = 0; y0 < height_; y0 += kBand) {
    const int h = std::min(height_, y0 + kBand) - y0;
    std::fill(ink.begin(), ink.end(), 0);
    std::fill(opaque.begin(), opaque.end(), 1);
    for (int y = y0; y < y0 + h; ++y) {
      const uint32_t* row = &pixels[static_cast<std::size_t>(y) * width_];
      for (int x = 0; x < width_; ++x) {
        const uint32_t a = row[x] >> 24;
        ink[x] |= a != 0;
        opaque[x] &= a == 255;
      }
    }
    int x0 = 0, x1 = width_;
    while (x0 < x1 && !ink[x0]) ++x0;
    while (x1 > x0 && !ink[x1 - 1]) --x1;
    if (x0 >= x1) continue;
    int runStart = x0, bestStart = x0, bestEnd = x0;
    for (int x = x0; x <= x1; ++x) {
      if (x < x1 && opaque[x]) continue;
      if (x - runStart > bestEnd - bestStart) bestStart = runStart, bestEnd = x;
      runStart = x + 1;
    }
    if (bestEnd - bestStart < kLeastOpaqueRun) {
      add({x0, y0, x1 - x0, h, false});
    } else {
      add({x0, y0, bestStart - x0, h, false});
      add({bestStart, y0, bestEnd - bestStart, h, true});
      add({bestEnd, y0, x1 - bestEnd, h, false});
    }
  }
}

void Picture::draw(Renderer& renderer, Vec2 corner, uint8_t opacity) {
  if (!isCurrent(renderer)) return;
  Vec2 whole, fraction;
  splitPixel(renderer, corner, whole, fraction);
  renderer.drawPicture(texture_, static_cast<int>(whole.x), static_cast<int>(whole.y), pieces_, opacity,
                       premultiplied_);
}

void Picture::visit(Node& node, const Rect& area, Renderer& renderer, const AffineTransform& parentToWorld,
                    uint8_t parentOpacity) {
  if (!node.isVisible()) return;
  const AffineTransform toWorld = node.getNodeToParentTransform().concat(parentToWorld);
  const auto displayed = static_cast<uint8_t>(node.getOpacity() * parentOpacity / 255);
  show(renderer, area, toWorld, displayed,
       [&](const AffineTransform& t, uint8_t opacity) { node.drawSubtree(renderer, t, opacity); });
}

void Picture::show(Renderer& renderer, const Rect& area, const AffineTransform& toWorld, uint8_t opacity,
                   const std::function<void(const AffineTransform&, uint8_t)>& drawing) {
  if (opacity == 0 || renderer.isClippedAway(toWorld.applyToRect(area))) return;  // nothing would show
  if (renderer.isMeasuring()) return drawing(toWorld, opacity);
  const Vec2 corner = toWorld.apply({area.minX(), area.maxY()});
  Vec2 whole, fraction;
  splitPixel(renderer, corner, whole, fraction);
  // Standing still off the phase it was recorded at, it is drawn directly (or, copying, recorded
  // again): exactly as it should look, and cheaper than recording it again for a frame that may
  // be the last before it moves.
  const bool standsOff = corner == lastCorner_ && !(fraction == phase_);
  lastCorner_ = corner;
  const bool current = isCurrent(renderer) && area == area_;
  // The first showing after a change is drawn directly: a change comes with other work (a new
  // item bound, a list filled), and recording costs more than drawing once; copying costs less.
  const bool recordNow = copying_ ? !current || standsOff : !current && shownUnchanged_ && area == shownArea_;
  shownUnchanged_ = !current;
  shownArea_ = area;
  if ((current && !standsOff) ||
      (recordNow && record(renderer, area, corner, [&] { drawing(AffineTransform::IDENTITY, 255); }))) {
    draw(renderer, corner, opacity);
  } else {
    drawing(toWorld, opacity);
  }
}

}  // namespace engine
