/*
 * Turns a glyph map into tab-separated text and reads it back. Reading tells lines apart by their
 * field count: two fields with a number are a setting, four are a glyph entry, and anything else
 * stops the read with a message. The writer and the reader must therefore change together.
 */
#include "glyph_map.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "atlas_file.h"
#include "unicode_text.h"

namespace glyphs {

namespace {

// A trailing tab adds no empty field, so an entry with an empty font glyph name yields three
// fields and is refused.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

// The number must fill the whole text: "12x" and an empty field both fail.
bool parseNumber(const std::string& text, int base, long& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string glyphMapText(const GlyphMap& map) {
  std::string out = "pixelSize\t" + std::to_string(map.pixelSize) + "\nascent\t" + std::to_string(map.ascent) + '\n';
  for (const auto& [id, entry] : map.entries) {
    out += std::to_string(id) + '\t' + (entry.mark ? "mark" : "letter") + '\t' + codePointList(entry.codePoints) +
           '\t' + entry.fontGlyphName + '\n';
  }
  return out;
}

bool readGlyphMap(const std::string& path, GlyphMap& map, std::string& error) {
  std::string text;
  if (!readFile(path, text)) {
    error = "cannot read " + path;
    return false;
  }
  std::istringstream lines(text);
  std::string line;
  // Cleared only once the file has been read; a bad line later leaves the entries parsed so far in
  // map.
  map = GlyphMap{};
  while (std::getline(lines, line)) {
    std::vector<std::string> fields = splitTabs(line);
    long number = 0;
    // A setting with an unknown name is skipped as long as its value is a number.
    if (fields.size() == 2 && parseNumber(fields[1], 10, number)) {
      if (fields[0] == "pixelSize") map.pixelSize = static_cast<int>(number);
      if (fields[0] == "ascent") map.ascent = static_cast<int>(number);
      continue;
    }
    if (fields.size() != 4 || !parseNumber(fields[0], 10, number)) {
      error = path + ": bad line \"" + line + "\"";
      return false;
    }
    GlyphMapEntry entry;
    entry.mark = fields[1] == "mark";
    entry.fontGlyphName = fields[3];
    std::istringstream points(fields[2]);
    std::string point;
    long code = 0;
    while (points >> point) {
      if (point.rfind("U+", 0) != 0 || !parseNumber(point.substr(2), 16, code)) {
        error = path + ": bad code point " + point;
        return false;
      }
      entry.codePoints.push_back(static_cast<char32_t>(code));
    }
    // A repeated id replaces the earlier entry.
    map.entries[static_cast<int>(number)] = entry;
  }
  return true;
}

}  // namespace glyphs
