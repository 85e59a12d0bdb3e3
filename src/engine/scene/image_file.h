#pragma once
// Reads PNG files: the size from the header alone, and the pixels. Safe to call from any thread:
// it touches nothing but the file and the buffers it returns.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The byte order of a decoded pixel; alpha is the fourth byte in both.
enum class PixelOrder { RGBA, BGRA };

struct ImageFile {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // rows top first, 4 bytes a pixel, no padding; empty for a size
  std::string error;            // why the file could not be read; empty on success
};

// The image's size, read from its header (pixels left empty).
ImageFile readImageSize(const std::string& path);
// The whole image in the given byte order, colours not premultiplied. `storage` becomes the
// pixels: a caller that decodes on another thread reserves it on its own, so that the memory
// returns to that thread's heap when it frees the pixels.
ImageFile readImage(const std::string& path, PixelOrder order, std::vector<uint8_t> storage = {});

}  // namespace engine
