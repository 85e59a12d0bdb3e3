#pragma once
// Writes pixel packs: an image's decoded pixels compressed with zstd, read by the app instead of
// the PNG beside it (format in CONVENTIONS.md).
#include <cstdint>
#include <string>
#include <vector>

namespace pixelpack {

// `bgra`: width x height pixels, 4 bytes each in the order B, G, R, A, rows top first. Writes the
// file whole or, on failure, leaves none and says why in `error`.
bool write(const std::string& path, int width, int height, const std::vector<uint8_t>& bgra, std::string& error);

// Reads the PNG at `pngPath` and writes its pack beside it (".png" -> ".pix").
bool packPng(const std::string& pngPath, std::string& error);

}  // namespace pixelpack
