#include "engine/scene/bitmap_font.h"

#include <glib.h>

#include <charconv>
#include <map>
#include <sstream>

#include "engine/base/log.h"
#include "engine/platform/files.h"

namespace engine {

namespace {
// More pages than this is not a font we made; it guards against absurd allocations.
constexpr int kMaxPages = 64;

// key=value pairs of one line; values may be quoted and then contain spaces.
std::map<std::string, std::string> fieldsOf(const std::string& line, std::size_t start) {
  std::map<std::string, std::string> fields;
  std::size_t i = start;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t eq = line.find('=', i);
    if (eq == std::string::npos) break;
    std::string key = line.substr(i, eq - i);
    i = eq + 1;
    std::string value;
    if (i < line.size() && line[i] == '"') {
      std::size_t close = line.find('"', i + 1);
      if (close == std::string::npos) close = line.size();
      value = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      std::size_t end = line.find_first_of(" \t", i);
      if (end == std::string::npos) end = line.size();
      value = line.substr(i, end - i);
      i = end;
    }
    fields[key] = value;
  }
  return fields;
}

bool readInt(const std::map<std::string, std::string>& fields, const char* key, int& out) {
  auto it = fields.find(key);
  if (it == fields.end()) return false;
  const std::string& s = it->second;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

uint64_t pairKey(char32_t a, char32_t b) { return (uint64_t(a) << 32) | b; }

std::map<std::string, std::shared_ptr<const BitmapFont>>& cache() {
  static auto* fonts = new std::map<std::string, std::shared_ptr<const BitmapFont>>();
  return *fonts;
}
}  // namespace

std::u32string decodeUtf8(const std::string& text, std::vector<std::size_t>* byteOffsets) {
  std::u32string out;
  out.reserve(text.size());
  if (byteOffsets) byteOffsets->clear();
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    gunichar c = g_utf8_get_char_validated(p, end - p);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      ++p;  // not UTF-8: skip the byte
      continue;
    }
    out.push_back(c);
    if (byteOffsets) byteOffsets->push_back(static_cast<std::size_t>(p - text.data()));
    p = g_utf8_next_char(p);
  }
  return out;
}

const BitmapFont::Glyph* BitmapFont::glyph(char32_t c) const {
  auto it = glyphs.find(c);
  return it == glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::kerning(char32_t first, char32_t second) const {
  auto it = kerning_.find(pairKey(first, second));
  return it == kerning_.end() ? 0 : it->second;
}

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& text, std::string* error) {
  auto font = std::make_shared<BitmapFont>();
  auto fail = [&](const std::string& why, int lineNumber) {
    if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
    return nullptr;
  };
  bool haveCommon = false;
  int pageCount = 0;
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t tagEnd = line.find_first_of(" \t");
    std::string tag = line.substr(0, tagEnd);
    auto fields = fieldsOf(line, tagEnd == std::string::npos ? line.size() : tagEnd);
    if (tag == "common") {
      if (!readInt(fields, "lineHeight", font->lineHeight) || font->lineHeight <= 0)
        return fail("bad lineHeight", lineNumber);
      readInt(fields, "base", font->base);
      if (readInt(fields, "pages", pageCount) && (pageCount < 0 || pageCount > kMaxPages))
        return fail("bad page count", lineNumber);
      haveCommon = true;
    } else if (tag == "page") {
      int id = -1;
      if (!readInt(fields, "id", id) || id < 0 || id >= kMaxPages || !fields.count("file") || fields["file"].empty())
        return fail("bad page", lineNumber);
      if (static_cast<int>(font->pageFiles.size()) <= id) font->pageFiles.resize(id + 1);
      font->pageFiles[id] = fields["file"];
    } else if (tag == "char") {
      int id = -1;
      Glyph g;
      if (!readInt(fields, "id", id) || id < 0 || id > 0x10FFFF || !readInt(fields, "x", g.x) ||
          !readInt(fields, "y", g.y) || !readInt(fields, "width", g.width) || !readInt(fields, "height", g.height) ||
          !readInt(fields, "xadvance", g.xadvance))
        return fail("bad char", lineNumber);
      readInt(fields, "xoffset", g.xoffset);
      readInt(fields, "yoffset", g.yoffset);
      readInt(fields, "page", g.page);
      if (g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0 || g.page < 0 || g.page >= kMaxPages)
        return fail("bad char geometry", lineNumber);
      font->glyphs[static_cast<char32_t>(id)] = g;
    } else if (tag == "kerning") {
      int first = 0, second = 0, amount = 0;
      if (readInt(fields, "first", first) && readInt(fields, "second", second) && readInt(fields, "amount", amount) &&
          first >= 0 && second >= 0)
        font->kerning_[pairKey(first, second)] = amount;
    }
  }
  if (!haveCommon) return fail("no common line", lineNumber);
  if (font->pageFiles.empty()) return fail("no page", lineNumber);
  for (const std::string& file : font->pageFiles)
    if (file.empty()) return fail("a page id is missing", lineNumber);
  // A glyph on a page that does not exist cannot be drawn.
  std::erase_if(font->glyphs,
                [&](const auto& entry) { return entry.second.page >= static_cast<int>(font->pageFiles.size()); });
  return font;
}

std::shared_ptr<const BitmapFont> BitmapFont::load(const std::string& fntFile) {
  auto cached = cache().find(fntFile);
  if (cached != cache().end()) return cached->second;
  int scale = 1;
  const std::string file = FileUtils::getInstance()->scaledFilename(fntFile, scale);
  std::string path = FileUtils::getInstance()->fullPathForFilename(file);
  if (path.empty()) {
    logNotFound("bitmap font", file);
    return nullptr;
  }
  std::string error;
  std::shared_ptr<BitmapFont> font = parse(FileUtils::getInstance()->getStringFromFile(path), &error);
  if (!font) {
    logWarn("bitmap font %s is malformed (%s)", file.c_str(), error.c_str());
    return nullptr;
  }
  font->scale = scale;
  std::size_t slash = fntFile.rfind('/');
  std::string fntFolder = slash == std::string::npos ? "" : fntFile.substr(0, slash + 1);
  for (const std::string& pageFile : font->pageFiles) {
    // Pages are named by their 1x names; a scaled font takes the scaled images.
    Texture* page = TextureCache::getInstance()->addImage(fntFolder + pageFile, scale > 1);
    if (!page || page->pixelScale() != scale) {
      logWarn("bitmap font %s: page %s cannot be loaded at its scale", file.c_str(), pageFile.c_str());
      return nullptr;
    }
    font->pages.emplace_back(page);
  }
  // Glyphs that reach outside their page would read past the image; drop them.
  std::size_t before = font->glyphs.size();
  std::erase_if(font->glyphs, [&](const auto& entry) {
    const Glyph& g = entry.second;
    const Texture* page = font->pages[g.page].get();
    return g.x + g.width > page->width() || g.y + g.height > page->height();
  });
  if (font->glyphs.size() != before)
    logWarn("bitmap font %s: %zu glyphs lie outside their page; dropped", file.c_str(), before - font->glyphs.size());
  cache()[fntFile] = font;
  return font;
}

void BitmapFont::purgeCache() { cache().clear(); }

}  // namespace engine
