// resdump: prints a surah glyph file record by record, with the code points of every glyph.
// Usage: resdump RES_FILE GLYPH_MAP [AYAH]
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "atlas_file.h"
#include "glyph_map.h"
#include "res_records.h"
#include "unicode_text.h"

namespace {

std::u32string textOf(const glyphs::GlyphMap& map, int id) {
  auto entry = map.entries.find(id);
  return entry == map.entries.end() ? std::u32string(U"\uFFFD") : entry->second.codePoints;
}

void dumpAyah(const glyphs::AyahRecords& ayah, int number, const glyphs::GlyphMap& map) {
  std::u32string text;
  for (const auto& word : ayah) {
    if (!text.empty()) text += U' ';
    for (const auto& letter : word) {
      text += textOf(map, letter.glyph);
      for (const auto& mark : letter.marks) text += textOf(map, mark.glyph);
    }
  }
  std::printf("ayah %d: %s\n", number, glyphs::encodeUtf8(text).c_str());
  for (size_t w = 0; w < ayah.size(); ++w) {
    std::printf("  word %zu\n", w + 1);
    for (const auto& letter : ayah[w]) {
      std::printf("    letter %3d type %d  %s\n", letter.glyph, letter.type,
                  glyphs::codePointList(textOf(map, letter.glyph)).c_str());
      for (const auto& mark : letter.marks) {
        std::printf("      mark %3d type %d offset (%d, %d)  %s\n", mark.glyph, mark.type, mark.offsetX, mark.offsetY,
                    glyphs::codePointList(textOf(map, mark.glyph)).c_str());
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: resdump RES_FILE GLYPH_MAP [AYAH]\n");
    return 2;
  }
  int only = 0;
  if (argc == 4) {
    auto [end, error] = std::from_chars(argv[3], argv[3] + std::strlen(argv[3]), only);
    if (error != std::errc() || *end != '\0' || only < 1) {
      std::fprintf(stderr, "resdump: bad ayah number %s\n", argv[3]);
      return 2;
    }
  }
  std::string bytes, error;
  glyphs::GlyphMap map;
  if (!glyphs::readFile(argv[1], bytes)) {
    std::fprintf(stderr, "resdump: cannot read %s\n", argv[1]);
    return 1;
  }
  if (!glyphs::readGlyphMap(argv[2], map, error)) {
    std::fprintf(stderr, "resdump: %s\n", error.c_str());
    return 1;
  }
  int problems = 0;
  std::vector<glyphs::AyahRecords> ayahs = glyphs::decodeSurah(bytes, &problems);
  for (size_t a = 0; a < ayahs.size(); ++a) {
    if (only == 0 || only == static_cast<int>(a) + 1) dumpAyah(ayahs[a], static_cast<int>(a) + 1, map);
  }
  if (problems > 0) std::printf("%d records dropped (cut off, or a mark without a letter)\n", problems);
  return 0;
}
