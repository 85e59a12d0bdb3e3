#include "engine/scene/texture.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <iterator>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_context.h"

namespace engine {

// --- OpaqueRuns ----------------------------------------------------------------------------

OpaqueRuns::OpaqueRuns(const uint8_t* pixels, int pitch, int width, int height) {
  rowStart_.assign(1, 0);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width;) {
      if (row[x * 4 + 3] != 255) {
        ++x;
        continue;
      }
      int begin = x;
      while (x < width && row[x * 4 + 3] == 255) ++x;
      runs_.push_back(Run{begin, x});
    }
    rowStart_.push_back(static_cast<int>(runs_.size()));
  }
}

bool OpaqueRuns::covers(int x, int y, int w, int h) const {
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || y + h >= static_cast<int>(rowStart_.size())) return false;
  for (int row = y; row < y + h; ++row) {
    auto first = runs_.begin() + rowStart_[row], last = runs_.begin() + rowStart_[row + 1];
    // The last run that begins at or before x must reach past the rectangle's right edge.
    auto after = std::upper_bound(first, last, x, [](int px, const Run& run) { return px < run.begin; });
    if (after == first || std::prev(after)->end < x + w) return false;
  }
  return true;
}

// --- Texture -------------------------------------------------------------------------------

Texture* Texture::createFromRGBA(const uint8_t* pixels, int width, int height) {
  if (!SceneContext::get().renderer || width <= 0 || height <= 0) return nullptr;
  auto* texture = new Texture();
  texture->autorelease();
  texture->width_ = width;
  texture->height_ = height;
  if (!texture->upload(pixels, width * 4, SDL_PIXELFORMAT_RGBA32)) return nullptr;
  texture->opaque_ = OpaqueRuns(pixels, width * 4, width, height);
  return texture;
}

bool Texture::upload(const uint8_t* pixels, int pitch, uint32_t pixelFormat) {
  Renderer* renderer = SceneContext::get().renderer;
  if (!renderer) return false;
  const Uint32 format = renderer->textureFormat();
  SDL_Texture* sdl = SDL_CreateTexture(renderer->sdl(), format, SDL_TEXTUREACCESS_STATIC, width_, height_);
  if (!sdl) {
    logWarn("cannot create a %dx%d texture: %s", width_, height_, SDL_GetError());
    return false;
  }
  if (format == pixelFormat) {
    SDL_UpdateTexture(sdl, nullptr, pixels, pitch);
  } else {
    std::vector<uint8_t> converted(static_cast<std::size_t>(width_) * height_ * 4);
    SDL_ConvertPixels(width_, height_, pixelFormat, pixels, pitch, format, converted.data(), width_ * 4);
    SDL_UpdateTexture(sdl, nullptr, converted.data(), width_ * 4);
  }
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  // The software renderer samples the nearest pixel whether it draws triangles or copies (its
  // smoothed scaling goes through temporary surfaces, many times slower).
  SDL_SetTextureScaleMode(sdl, renderer->isSoftware() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  sdl_ = sdl;
  generation_ = Renderer::generation();
  return true;
}

bool Texture::isDecoded() const {
  return decoding_.valid() && decoding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void Texture::finishLoading() {
  Decoded decoded = decoding_.get();
  // The pixels were written straight into the texture: unlocking hands them to the renderer.
  if (generation_ == Renderer::generation()) SDL_UnlockTexture(sdl_);
  if (!decoded.error.empty()) {
    logWarn("cannot read the image %s: %s", path_.c_str(), decoded.error.c_str());
    if (generation_ == Renderer::generation()) SDL_DestroyTexture(sdl_);
    sdl_ = nullptr;
    return;
  }
  opaque_ = std::move(decoded.opaque);
}

bool Texture::isOpaque(int x, int y, int w, int h) {
  if (isDecoding()) finishLoading();
  return opaque_.covers(x, y, w, h);
}

SDL_Texture* Texture::sdl() {
  if (isDecoding()) finishLoading();
  return generation_ == Renderer::generation() ? sdl_ : nullptr;
}

Texture::~Texture() {
  // A decode in progress writes into the texture's pixels.
  if (decoding_.valid()) decoding_.wait();
  // A texture that outlived its renderer was already freed by SDL together with it.
  if (generation_ != Renderer::generation()) return;
  if (sdl_) SDL_DestroyTexture(sdl_);
}

// --- TextureCache --------------------------------------------------------------------------

TextureCache* TextureCache::getInstance() {
  static auto* cache = new TextureCache();  // lives as long as the process
  return cache;
}

Texture* TextureCache::addImage(const std::string& name, bool scaled) {
  if (Texture* cached = getTextureForKey(name)) return cached;
  int scale = 1;
  FileUtils* files = FileUtils::getInstance();
  std::string path = files->fullPathForFilename(scaled ? files->scaledFilename(name, scale) : name);
  if (path.empty()) {
    logNotFound("image", name);
    return nullptr;
  }
  path = preferredImageFile(path);
  const ImageFile header = readImageSize(path);
  if (!header.error.empty()) {
    logWarn("cannot read the image %s: %s", path.c_str(), header.error.c_str());
    return nullptr;
  }
  Renderer* renderer = SceneContext::get().renderer;
  if (!renderer) return nullptr;
  // The pixels are decoded straight into the texture, in the renderer's byte order where it has
  // one of the decoder's, so that no copy of the image is made (the software renderer's texture
  // is its pixels; others upload them when the texture is unlocked).
  const uint32_t format = renderer->textureFormat();
  SDL_Texture* sdl =
      SDL_CreateTexture(renderer->sdl(), format, SDL_TEXTUREACCESS_STREAMING, header.width, header.height);
  void* pixels = nullptr;
  int pitch = 0;
  if (!sdl || SDL_LockTexture(sdl, nullptr, &pixels, &pitch) != 0) {
    logWarn("cannot make a %dx%d texture for %s: %s", header.width, header.height, path.c_str(), SDL_GetError());
    if (sdl) SDL_DestroyTexture(sdl);
    return nullptr;
  }
  SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(sdl, renderer->isSoftware() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  auto* texture = new Texture();
  texture->autorelease();
  texture->sdl_ = sdl;
  texture->generation_ = Renderer::generation();
  texture->width_ = header.width;
  texture->height_ = header.height;
  texture->pixelScale_ = scale;
  texture->path_ = path;
  const PixelOrder order = format == SDL_PIXELFORMAT_ARGB8888 ? PixelOrder::BGRA : PixelOrder::RGBA;
  auto* into = static_cast<uint8_t*>(pixels);
  // Where no thread can be started, the image is decoded when it is first needed.
  texture->decoding_ = std::async(std::launch::async | std::launch::deferred,
                                  [path, order, w = header.width, h = header.height, into, pitch] {
                                    Texture::Decoded decoded{decodeImage(path, order, w, h, into, pitch), {}};
                                    if (decoded.error.empty()) decoded.opaque = OpaqueRuns(into, pitch, w, h);
                                    return decoded;
                                  });
  textures_[name] = texture;
  decoding_.emplace_back(texture);
  return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::addRGBA(const std::string& key, const uint8_t* pixels, int width, int height) {
  Texture* texture = Texture::createFromRGBA(pixels, width, height);
  if (texture) textures_[key] = texture;
  return texture;
}

void TextureCache::uploadOneDecoded() {
  // Textures drawn in the meantime have been uploaded already.
  std::erase_if(decoding_, [](const RefPtr<Texture>& t) { return !t->isDecoding(); });
  auto ready =
      std::find_if(decoding_.begin(), decoding_.end(), [](const RefPtr<Texture>& t) { return t->isDecoded(); });
  if (ready == decoding_.end()) return;
  (*ready)->finishLoading();
  decoding_.erase(ready);
}

void TextureCache::removeTexture(Texture* texture) {
  std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
  std::erase_if(decoding_, [texture](const RefPtr<Texture>& t) { return t.get() == texture; });
}

void TextureCache::removeAll() {
  // Before the renderer that owns their pixels can go, the decodes still writing into them end.
  for (const RefPtr<Texture>& texture : decoding_) {
    if (texture->isDecoding()) texture->finishLoading();
  }
  decoding_.clear();
  textures_.clear();
}

}  // namespace engine
