#include "arabic_text.h"

#include "unicode_text.h"

namespace arabictext {

namespace {

// The code points a word's records write, or false when an id is not in the map or is a
// letter where a mark belongs (or the other way round).
bool decodeWord(const glyphs::WordRecords& word, const glyphs::GlyphMap& map, std::u32string& text) {
  auto append = [&](int glyph, bool mark) {
    auto entry = map.entries.find(glyph);
    if (entry == map.entries.end() || entry->second.mark != mark) return false;
    text += entry->second.codePoints;
    return true;
  };
  for (const glyphs::LetterRecord& letter : word) {
    if (!append(letter.glyph, false)) return false;
    for (const glyphs::MarkRecord& mark : letter.marks) {
      if (!append(mark.glyph, true)) return false;
    }
  }
  return true;
}

}  // namespace

std::u32string standardText(const std::u32string& original) {
  std::u32string text;
  for (char32_t c : original) text.push_back(glyphs::normaliseCodePoint(c));
  return text;
}

std::string surahFileText(const std::vector<glyphs::SourceAyah>& ayahs) {
  std::string text;
  for (const glyphs::SourceAyah& ayah : ayahs) text += glyphs::encodeUtf8(standardText(ayah.original)) + "\n";
  return text;
}

bool glyphsWriteLine(int surah, int ayahNumber, const std::u32string& line, const glyphs::AyahRecords& records,
                     const glyphs::GlyphMap& map, std::string& problem) {
  const glyphs::SourceAyah ayah = glyphs::normaliseAyah(surah, ayahNumber, line);
  const std::string where = std::to_string(surah) + ":" + std::to_string(ayahNumber);
  if (records.size() != ayah.words.size()) {
    problem = where + ": " + std::to_string(ayah.words.size()) + " words in the text, " +
              std::to_string(records.size()) + " in the glyph file";
    return false;
  }
  for (size_t w = 0; w < records.size(); ++w) {
    std::u32string decoded;
    if (!decodeWord(records[w], map, decoded)) {
      problem = where + " word " + std::to_string(w + 1) + ": a glyph id the map does not hold in that role";
      return false;
    }
    if (decoded != ayah.words[w].text) {
      problem = where + " word " + std::to_string(w + 1) + ": the glyphs write " + glyphs::codePointList(decoded) +
                ", the text " + glyphs::codePointList(ayah.words[w].text);
      return false;
    }
  }
  return true;
}

}  // namespace arabictext
