// make_arabic_text QURAN_JSON RESOURCE_ROOT GLYPH_MAP
// Writes RESOURCE_ROOT/arabic/<n>.dat for all 114 surahs, after checking that both glyph sets
// (chapsInaNew/, chapsEnNew/) draw exactly the line of every ayah; any difference stops it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "arabic_text.h"

namespace {

bool readBytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Writes beside the target and renames, so that a stopped run never leaves half a file.
bool writeFile(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path partial = path.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size()))) return false;
  }
  std::error_code ec;
  std::filesystem::rename(partial, path, ec);
  return !ec;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "make_arabic_text: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return fail("usage: make_arabic_text QURAN_JSON RESOURCE_ROOT GLYPH_MAP");
  const std::filesystem::path root = argv[2];
  std::string error;
  glyphs::QuranText text;
  if (!glyphs::loadQuranText(argv[1], text, error)) return fail(error);
  glyphs::GlyphMap map;
  if (!glyphs::readGlyphMap(argv[3], map, error)) return fail(error);

  for (const char* folder : {"chapsInaNew", "chapsEnNew"}) {
    for (int s = 1; s <= glyphs::kSurahCount; ++s) {
      const std::string path = (root / folder / (std::to_string(s) + ".res")).string();
      std::string bytes;
      if (!readBytes(path, bytes)) return fail(path + ": cannot read");
      const std::vector<glyphs::AyahRecords> records = glyphs::decodeSurah(bytes);
      const auto& ayahs = text[s - 1];
      if (records.size() != ayahs.size()) {
        return fail(path + ": " + std::to_string(records.size()) + " ayahs, the text has " +
                    std::to_string(ayahs.size()));
      }
      for (size_t a = 0; a < ayahs.size(); ++a) {
        if (ayahs[a].original.find_first_of(U"\r\n") != std::u32string::npos) {
          return fail(std::to_string(s) + ":" + std::to_string(a + 1) + ": a line break inside the ayah");
        }
        const std::u32string line = arabictext::standardText(ayahs[a].original);
        if (!arabictext::glyphsWriteLine(s, static_cast<int>(a + 1), line, records[a], map, error)) {
          return fail(path + ": " + error);
        }
      }
    }
  }

  std::filesystem::create_directories(root / "arabic");
  for (int s = 1; s <= glyphs::kSurahCount; ++s) {
    const std::filesystem::path path = root / "arabic" / (std::to_string(s) + ".dat");
    if (!writeFile(path, arabictext::surahFileText(text[s - 1]))) return fail(path.string() + ": cannot write");
  }
  return 0;
}
