#pragma once
// Textures and the cache that reads them from image files.
#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "engine/scene/image_file.h"
#include "engine/scene/tinted_pieces.h"

struct SDL_Texture;

namespace engine {

// Where an image's pixels have full alpha: each row's runs of opaque pixels, left to right.
class OpaqueRuns {
 public:
  OpaqueRuns() = default;
  // `pixels`: 4 bytes a pixel, alpha the fourth; `pitch` bytes a row.
  OpaqueRuns(const uint8_t* pixels, int pitch, int width, int height);
  // True when every pixel of the rectangle (origin top-left) is opaque; false outside the image.
  bool covers(int x, int y, int w, int h) const;

 private:
  struct Run {
    int begin, end;  // [begin, end)
  };
  // Row y's runs are runs_[rowStart_[y]] up to runs_[rowStart_[y + 1]].
  std::vector<Run> runs_;
  std::vector<int> rowStart_;
};

class Texture : public Ref {
 public:
  // A texture from RGBA pixels (row-major, top row first), autoreleased; null without a renderer.
  static Texture* createFromRGBA(const uint8_t* pixels, int width, int height);
  // Null once the renderer that made it is gone, or when its image file could not be read. A
  // texture whose image is still being decoded waits for it here and is uploaded first.
  SDL_Texture* sdl();
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels per design point: 2 for an image read from a "@2x" file.
  int pixelScale() const { return pixelScale_; }
  // True when every pixel of the rectangle (texture pixels, origin top-left) has full alpha:
  // drawn without blending, it looks the same. Waits for a decoding image like sdl().
  bool isOpaque(int x, int y, int w, int h);
  // Rectangles of this texture with their colours multiplied by a tint (made by the renderer).
  TintedPieces& tinted() { return tinted_; }
  ~Texture() override;

 private:
  friend class TextureCache;
  struct Decoded {
    std::string error;  // empty when the pixels were decoded
    OpaqueRuns opaque;
  };
  bool upload(const uint8_t* pixels, int pitch, uint32_t pixelFormat);
  bool isDecoding() const { return decoding_.valid(); }
  bool isDecoded() const;
  // Waits for the decode and hands the pixels to the renderer; a file that proved unreadable is
  // logged and leaves the texture empty.
  void finishLoading();
  SDL_Texture* sdl_ = nullptr;
  int width_ = 0, height_ = 0;
  int pixelScale_ = 1;
  unsigned generation_ = 0;  // of the renderer that made it
  TintedPieces tinted_;
  OpaqueRuns opaque_;
  std::string path_;               // the image file, for the log
  std::future<Decoded> decoding_;  // valid until the decoded image is taken; the texture stays
                                   // locked until then, its pixels written by the decoder
};

// Textures by file name (the name as given, e.g. "res/glyphspacker.png").
class TextureCache {
 public:
  static TextureCache* getInstance();
  // Loads through the file search paths; null (with a log line) when missing or not an image.
  // At a resource scale of 2 the "@2x" file is read where there is one (unless `scaled` is
  // false), kept under the name given; a PNG's pixel pack beside it is read in its place (see
  // image_file.h). Returns at once with the image's size: its pixels are
  // decoded on another thread (several images at a time) and uploaded when it is first drawn,
  // or earlier by uploadOneDecoded().
  Texture* addImage(const std::string& name, bool scaled = true);
  Texture* getTextureForKey(const std::string& name) const;
  // Registers a texture made from RGBA pixels (row-major, top row first) under a key.
  Texture* addRGBA(const std::string& key, const uint8_t* pixels, int width, int height);
  // Uploads at most one texture whose image has been decoded in the meantime, so that images
  // read ahead of need reach the renderer a frame at a time. The director calls it every frame.
  void uploadOneDecoded();
  // Forgets `texture`: it lives on while something still holds it.
  void removeTexture(Texture* texture);
  void removeAll();

 private:
  std::map<std::string, RefPtr<Texture>> textures_;
  std::vector<RefPtr<Texture>> decoding_;
};

}  // namespace engine
