#include "engine/scene/image_file.h"

#include <png.h>
#include <zstd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>

namespace engine {

namespace {
// Twice the longest side our tools write (4096): a header claiming more is not an image of ours,
// and its pixels (up to 256 MB) are not allocated.
constexpr uint32_t kMaxSide = 8192;

constexpr char kPackMagic[8] = {'Q', 'R', 'P', 'I', 'X', 'E', 'L', '1'};
constexpr std::size_t kPackHeaderSize = 16;

std::string tooLarge() { return "larger than " + std::to_string(kMaxSide) + " pixels a side"; }

// --- PNG ---------------------------------------------------------------------------------

// Opens the file and reads its header; the caller frees `png` in every case.
bool readPngHeader(const std::string& path, png_image& png, ImageFile& out) {
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    out.error = png.message;
    return false;
  }
  if (png.width > kMaxSide || png.height > kMaxSide) {
    out.error = tooLarge();
    return false;
  }
  out.width = static_cast<int>(png.width);
  out.height = static_cast<int>(png.height);
  return true;
}

// Reads the header into `out`, and with `into` the pixels too (`pitch` bytes a row, room for the
// size the header gives).
void readPng(const std::string& path, PixelOrder order, uint8_t* into, int pitch, ImageFile& out) {
  png_image png{};
  if (!readPngHeader(path, png, out) || !into) {
    png_image_free(&png);
    return;
  }
  png.format = order == PixelOrder::RGBA ? PNG_FORMAT_RGBA : PNG_FORMAT_BGRA;
  // On failure libpng has freed its state already. A row stride counts bytes for 8-bit channels.
  if (!png_image_finish_read(&png, nullptr, into, pitch, nullptr)) out.error = png.message;
}

// --- pixel packs -------------------------------------------------------------------------

uint32_t littleEndian32(const unsigned char* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads the pack's header into `out` (its size, or the error); the file stays open after it.
bool readPackHeader(std::FILE* file, ImageFile& out) {
  unsigned char header[kPackHeaderSize];
  if (std::fread(header, 1, sizeof header, file) != sizeof header) {
    out.error = "pixel pack: cut short in its header";
    return false;
  }
  const uint32_t width = littleEndian32(header + 8), height = littleEndian32(header + 12);
  if (width == 0 || height == 0) {
    out.error = "pixel pack: no pixels";
    return false;
  }
  if (width > kMaxSide || height > kMaxSide) {
    out.error = tooLarge();
    return false;
  }
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  return true;
}

void readPack(std::FILE* file, PixelOrder order, uint8_t* into, int pitch, ImageFile& out) {
  if (!readPackHeader(file, out) || !into) return;
  const std::size_t rowBytes = static_cast<std::size_t>(out.width) * 4, size = rowBytes * out.height;
  // The compressed pixels are a fraction of the decoded ones: a file larger than that is not ours.
  const bool measured = std::fseek(file, 0, SEEK_END) == 0;
  const long end = measured ? std::ftell(file) : -1;
  if (end < static_cast<long>(kPackHeaderSize) || static_cast<std::size_t>(end) > size + 1024 ||
      std::fseek(file, kPackHeaderSize, SEEK_SET) != 0) {
    out.error = end < 0 ? "pixel pack: cannot be read" : "pixel pack: more data than its pixels";
    return;
  }
  std::vector<uint8_t> compressed(static_cast<std::size_t>(end) - kPackHeaderSize);
  if (std::fread(compressed.data(), 1, compressed.size(), file) != compressed.size()) {
    out.error = "pixel pack: cannot be read";
    return;
  }
  if (ZSTD_getFrameContentSize(compressed.data(), compressed.size()) != size) {
    out.error =
        "pixel pack: its data is not " + std::to_string(out.width) + " x " + std::to_string(out.height) + " pixels";
    return;
  }
  // Rows with padding between them are decompressed aside first.
  const bool packed = static_cast<std::size_t>(pitch) == rowBytes;
  std::vector<uint8_t> aside(packed ? 0 : size);
  uint8_t* target = packed ? into : aside.data();
  const std::size_t decoded = ZSTD_decompress(target, size, compressed.data(), compressed.size());
  if (ZSTD_isError(decoded) || decoded != size) {
    out.error = std::string("pixel pack: ") + (ZSTD_isError(decoded) ? ZSTD_getErrorName(decoded) : "cut short");
    return;
  }
  for (int y = 0; y < out.height; ++y) {
    uint8_t* row = into + static_cast<std::size_t>(y) * pitch;
    if (!packed) std::memcpy(row, aside.data() + y * rowBytes, rowBytes);
    if (order == PixelOrder::RGBA) {
      for (std::size_t i = 0; i < rowBytes; i += 4) std::swap(row[i], row[i + 2]);
    }
  }
}

// Reads either format: a file that begins like a pixel pack is read as one, anything else as PNG.
ImageFile read(const std::string& path, PixelOrder order, uint8_t* into, int pitch) {
  ImageFile out;
  File file(std::fopen(path.c_str(), "rb"));
  char magic[sizeof kPackMagic] = {};
  if (file && std::fread(magic, 1, sizeof magic, file.get()) == sizeof magic &&
      std::memcmp(magic, kPackMagic, sizeof magic) == 0) {
    std::rewind(file.get());
    readPack(file.get(), order, into, pitch, out);
  } else {
    readPng(path, order, into, pitch, out);
  }
  return out;
}
}  // namespace

std::string pixelPackPath(const std::string& pngPath) {
  const std::string kPng = ".png";
  if (pngPath.size() < kPng.size() || pngPath.compare(pngPath.size() - kPng.size(), kPng.size(), kPng) != 0) return {};
  return pngPath.substr(0, pngPath.size() - kPng.size()) + ".pix";
}

std::string preferredImageFile(const std::string& path) {
  const std::string pack = pixelPackPath(path);
  std::error_code error;
  return !pack.empty() && std::filesystem::is_regular_file(pack, error) ? pack : path;
}

ImageFile readImageSize(const std::string& path) { return read(path, PixelOrder::BGRA, nullptr, 0); }

std::string decodeImage(const std::string& path, PixelOrder order, int width, int height, uint8_t* into, int pitch) {
  // The header first: the pixels go into room made for the size it gave before.
  const ImageFile header = readImageSize(path);
  if (!header.error.empty()) return header.error;
  if (header.width != width || header.height != height || pitch < width * 4) {
    return "its size changed since its header was read";
  }
  return read(path, order, into, pitch).error;
}

ImageFile readImage(const std::string& path, PixelOrder order) {
  ImageFile image = readImageSize(path);
  if (!image.error.empty()) return image;
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  image.error = decodeImage(path, order, image.width, image.height, image.pixels.data(), image.width * 4);
  if (!image.error.empty()) image.pixels.clear();
  return image;
}

}  // namespace engine
