#pragma once
// Reads image files: PNG, and the pixel packs the build writes beside its own PNGs (the decoded
// pixels compressed with zstd, many times faster to read). The size comes from the header alone.
// Safe to call from any thread: it touches nothing but the file and the buffers it returns.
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

// The pixel pack of a PNG: the same name with ".pix" for ".png" ("res/ui@2x.png" ->
// "res/ui@2x.pix"). Its format: the 8 bytes "QRPIXEL1", the width and the height as 32-bit
// little-endian numbers, then one zstd frame of width x height pixels, 4 bytes each in the order
// B, G, R, A, colours not premultiplied, rows top first.
std::string pixelPackPath(const std::string& pngPath);
// The file to read for an image: its pixel pack where there is one beside it, else the file.
std::string preferredImageFile(const std::string& path);

// The image's size, read from its header (pixels left empty). Either format, told by its content.
ImageFile readImageSize(const std::string& path);
// Decodes the whole image, in the given byte order and colours not premultiplied, into `into`:
// rows top first, `pitch` bytes apart, for the `width` x `height` its header gave when read
// before (a file whose size changed since is refused). Returns why it could not, empty on success.
std::string decodeImage(const std::string& path, PixelOrder order, int width, int height, uint8_t* into, int pitch);
// The whole image, as decodeImage decodes it, in pixels of its own.
ImageFile readImage(const std::string& path, PixelOrder order);

}  // namespace engine
