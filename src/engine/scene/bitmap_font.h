#pragma once
// A parsed BMFont text file (.fnt) and its page textures, shared by every label that uses it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/sprite.h"

namespace engine {

class BitmapFont {
 public:
  struct Glyph {
    int x = 0, y = 0, width = 0, height = 0;  // in the page image, origin top-left
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
  };

  // Every number of the file is in its own pixels: `scale` of them make a design point (2 for
  // a "@2x" file), and the labels divide by it.
  int scale = 1;
  int lineHeight = 0;
  int base = 0;
  std::vector<std::string> pageFiles;  // relative to the .fnt file
  std::vector<RefPtr<Texture>> pages;  // filled by load()
  std::unordered_map<char32_t, Glyph> glyphs;

  const Glyph* glyph(char32_t c) const;
  int kerning(char32_t first, char32_t second) const;

  // Parses the text format without touching any file; null with `error` set when malformed.
  static std::shared_ptr<BitmapFont> parse(const std::string& text, std::string* error);
  // Reads the file through the search paths with its pages, cached by file name; null (with a
  // log line) when it cannot be used. At a resource scale of 2 its "@2x" file is read instead
  // where there is one.
  static std::shared_ptr<const BitmapFont> load(const std::string& fntFile);
  static void purgeCache();

 private:
  std::unordered_map<uint64_t, int> kerning_;
};

// Splits UTF-8 into code points; invalid bytes are dropped. `byteOffsets`, when given, receives
// where each code point begins in `text`.
std::u32string decodeUtf8(const std::string& text, std::vector<std::size_t>* byteOffsets = nullptr);

}  // namespace engine
