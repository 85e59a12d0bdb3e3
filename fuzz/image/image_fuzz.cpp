// Any bytes as an image file: the reader either says why it cannot read them, or returns the size
// its header gave and exactly that many pixels, in both byte orders.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/scene/image_file.h"

namespace {
void check(const engine::ImageFile& image, bool withPixels) {
  if (!image.error.empty()) return;
  if (image.width <= 0 || image.height <= 0 || image.width > 8192 || image.height > 8192) std::abort();
  const std::size_t expected = withPixels ? static_cast<std::size_t>(image.width) * image.height * 4 : 0;
  if (image.pixels.size() != expected) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  char path[] = "/tmp/image_fuzz_XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return 0;
  const bool written = write(fd, data, size) == static_cast<ssize_t>(size);
  close(fd);
  if (written) {
    const engine::ImageFile header = engine::readImageSize(path);
    check(header, false);
    for (engine::PixelOrder order : {engine::PixelOrder::RGBA, engine::PixelOrder::BGRA}) {
      const engine::ImageFile image = engine::readImage(path, order);
      check(image, true);
      // The pixels read are as large as the header said.
      if (image.error.empty() && (header.width != image.width || header.height != image.height)) std::abort();
    }
  }
  std::remove(path);
  return 0;
}
