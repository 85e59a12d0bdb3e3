#include "pixel_pack.h"

#include <png.h>
#include <zstd.h>

#include <cstdio>
#include <fstream>

namespace pixelpack {

namespace {
// zstd's strongest regular level: the build pays once, every start reads fewer bytes, and
// decompression is as fast as at any level.
constexpr int kLevel = 19;

void putLittleEndian32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}
}  // namespace

bool write(const std::string& path, int width, int height, const std::vector<uint8_t>& bgra, std::string& error) {
  if (width <= 0 || height <= 0 || bgra.size() != static_cast<std::size_t>(width) * height * 4) {
    error = "the pixels are not width x height x 4 bytes";
    return false;
  }
  std::string file = "QRPIXEL1";
  putLittleEndian32(file, static_cast<uint32_t>(width));
  putLittleEndian32(file, static_cast<uint32_t>(height));
  const std::size_t headerSize = file.size();
  file.resize(headerSize + ZSTD_compressBound(bgra.size()));
  const std::size_t packed =
      ZSTD_compress(file.data() + headerSize, file.size() - headerSize, bgra.data(), bgra.size(), kLevel);
  if (ZSTD_isError(packed)) {
    error = ZSTD_getErrorName(packed);
    return false;
  }
  file.resize(headerSize + packed);
  const std::string partial = path + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    if (!out.flush()) {
      error = "cannot write " + partial;
      std::remove(partial.c_str());
      return false;
    }
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    error = "cannot rename " + partial + " to " + path;
    std::remove(partial.c_str());
    return false;
  }
  return true;
}

bool packPng(const std::string& pngPath, std::string& error) {
  const std::string kPng = ".png";
  if (pngPath.size() <= kPng.size() || pngPath.compare(pngPath.size() - kPng.size(), kPng.size(), kPng) != 0) {
    error = pngPath + " is not named .png";
    return false;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, pngPath.c_str())) {
    error = pngPath + ": " + png.message;
    return false;
  }
  png.format = PNG_FORMAT_BGRA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    error = pngPath + ": " + png.message;
    return false;
  }
  const std::string packPath = pngPath.substr(0, pngPath.size() - kPng.size()) + ".pix";
  if (!write(packPath, static_cast<int>(png.width), static_cast<int>(png.height), pixels, error)) {
    error = packPath + ": " + error;
    return false;
  }
  return true;
}

}  // namespace pixelpack
