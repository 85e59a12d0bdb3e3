// Any bytes as a .fnt file: the parser either rejects them or returns glyphs whose numbers are
// all within the limits the label layout relies on.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/scene/bitmap_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto font = engine::BitmapFont::parse(text, &error);
  if (!font) {
    if (error.empty()) std::abort();  // a rejection always says why
  } else {
    if (font->lineHeight <= 0 || font->pageFiles.empty()) std::abort();
    for (const auto& [id, g] : font->glyphs)
      if (g.page < 0 || g.page >= static_cast<int>(font->pageFiles.size()) || g.width < 0 || g.height < 0) std::abort();
  }
  for (char32_t c : engine::decodeUtf8(text))
    if (c > 0x10FFFF) std::abort();
  return 0;
}
