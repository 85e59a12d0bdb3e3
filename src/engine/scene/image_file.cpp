#include "engine/scene/image_file.h"

#include <png.h>

#include <utility>

namespace engine {

namespace {
// Twice the longest side our tools write (4096): a header claiming more is not an image of ours,
// and its pixels (up to 256 MB) are not allocated.
constexpr png_uint_32 kMaxSide = 8192;

// Opens the file and reads its header; the caller frees `png` in every case.
bool readHeader(const std::string& path, png_image& png, ImageFile& out) {
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    out.error = png.message;
    return false;
  }
  if (png.width > kMaxSide || png.height > kMaxSide) {
    out.error = "larger than " + std::to_string(kMaxSide) + " pixels a side";
    return false;
  }
  out.width = static_cast<int>(png.width);
  out.height = static_cast<int>(png.height);
  return true;
}
}  // namespace

ImageFile readImageSize(const std::string& path) {
  png_image png{};
  ImageFile out;
  readHeader(path, png, out);
  png_image_free(&png);
  return out;
}

ImageFile readImage(const std::string& path, PixelOrder order, std::vector<uint8_t> storage) {
  png_image png{};
  ImageFile out;
  if (!readHeader(path, png, out)) {
    png_image_free(&png);
    return out;
  }
  png.format = order == PixelOrder::RGBA ? PNG_FORMAT_RGBA : PNG_FORMAT_BGRA;
  out.pixels = std::move(storage);
  out.pixels.resize(PNG_IMAGE_SIZE(png));
  // On failure libpng has freed its state already.
  if (!png_image_finish_read(&png, nullptr, out.pixels.data(), 0, nullptr)) {
    out.error = png.message;
    out.pixels.clear();
  }
  return out;
}

}  // namespace engine
