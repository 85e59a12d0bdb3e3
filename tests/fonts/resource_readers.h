#pragma once
// Small readers for the generated fonts and atlases, written independently of the engine's
// loaders so that the tests check the files themselves.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fonttest {

struct FntChar {
  uint32_t id;
  int x, y, width, height, xoffset, yoffset, xadvance, page;
};

struct FntFile {
  int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, pages = 0, declaredChars = -1;
  std::vector<std::string> pageFiles;
  std::map<uint32_t, FntChar> chars;
  std::vector<std::string> problems;  // lines that did not parse, duplicate ids ...
};

// Parses a BMFont text-format file; nothing when it cannot be read.
std::optional<FntFile> readFnt(const std::filesystem::path& path);

struct AtlasFrame {
  int x = 0, y = 0, width = 0, height = 0, offsetX = 0, offsetY = 0, contentWidth = 0, contentHeight = 0;
  std::optional<int> insetLeft, insetTop, insetRight, insetBottom;
};

struct AtlasFile {
  std::string texture;
  std::map<std::string, AtlasFrame> frames;
};

// Parses a frame-list property list; nothing when it cannot be read or has no frames.
std::optional<AtlasFile> readAtlas(const std::filesystem::path& path);

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;  // premultiplied, as cairo loads it
};
std::optional<Image> readPng(const std::filesystem::path& path);

// Code points of a UTF-8 text; a malformed byte becomes U+FFFD.
std::vector<char32_t> decodeUtf8(const std::string& text);

std::string readFile(const std::filesystem::path& path);

}  // namespace fonttest
