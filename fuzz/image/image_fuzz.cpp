// Any bytes as an image file (a PNG or a pixel pack): the reader either says why it cannot read
// them, or returns the size its header gave and exactly that many pixels, in both byte orders.
//
// A mutated chunk almost never keeps its checksum, and libpng refuses such a chunk before it looks
// inside: the checksums are set right again before the reader sees the bytes, so that mutated
// headers, palettes and image data reach the decoder. libpng itself is not instrumented: the
// header's colour type, bit depth and interlacing with the reader's answer (which error, or the
// pixels) count as coverage of their own, so that the fuzzer keeps an input for each kind of image
// and each way of failing; at exit the target tells how far its inputs went.
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "engine/scene/image_file.h"

namespace {

// The input with the checksum of every whole chunk after the PNG signature made right.
std::string withChunkChecksums(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size < 8 || std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) != 0) return bytes;
  for (size_t at = 8; at + 12 <= size;) {
    const uint32_t length =
        uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | uint32_t(data[at + 3]);
    if (length > size - at - 12) break;
    const uLong crc = crc32(0, data + at + 4, static_cast<uInt>(length + 4));
    for (int i = 0; i < 4; ++i) bytes[at + 8 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
    at += 12 + length;
  }
  return bytes;
}

// Coverage libFuzzer reads besides the compiler's: one counter per (image kind, outcome) hash.
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t gOutcomes[512];

// An error without its numbers: one outcome however large the value it names.
std::string withoutDigits(std::string text) {
  std::erase_if(text, [](char c) { return c >= '0' && c <= '9'; });
  return text;
}

void countOutcome(const std::string& bytes, const std::string& headerError, const std::string& pixelsError) {
  // A readable header's bit depth, colour type and interlace method.
  const std::string kind = headerError.empty() && bytes.size() >= 29 ? bytes.substr(24, 3) + bytes[28] : "";
  const std::size_t slot =
      std::hash<std::string>()(kind + '\0' + withoutDigits(headerError) + '\0' + withoutDigits(pixelsError)) %
      sizeof gOutcomes;
  if (gOutcomes[slot] < 255) ++gOutcomes[slot];
}

// How far the inputs went: a header read, and the pixels decoded whole.
struct Reach {
  long inputs = 0, headers = 0, decoded = 0;
  ~Reach() {
    if (inputs > 0) {
      std::fprintf(stderr, "image fuzz: %ld inputs, %ld with a readable header, %ld decoded whole\n", inputs, headers,
                   decoded);
    }
  }
} gReach;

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
  const std::string bytes = withChunkChecksums(data, size);
  const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ++gReach.inputs;
  close(fd);
  if (written) {
    const engine::ImageFile header = engine::readImageSize(path);
    check(header, false);
    if (header.error.empty()) ++gReach.headers;
    std::string pixelsError;
    for (engine::PixelOrder order : {engine::PixelOrder::RGBA, engine::PixelOrder::BGRA}) {
      const engine::ImageFile image = engine::readImage(path, order);
      check(image, true);
      // The pixels read are as large as the header said.
      if (image.error.empty() && (header.width != image.width || header.height != image.height)) std::abort();
      if (image.error.empty() && order == engine::PixelOrder::RGBA) ++gReach.decoded;
      if (order == engine::PixelOrder::RGBA) pixelsError = image.error;
    }
    countOutcome(bytes, header.error, pixelsError);
  }
  std::remove(path);
  return 0;
}
