/*
 * Turns fonts, frame lists, PNG pages and UTF-8 text into plain structs that tests can compare.
 * The font, atlas and image readers return nullopt when they cannot load their input, whereas
 * readFile gives an empty string. Faults inside a readable font do not stop readFnt: they collect
 * in the problems list for the caller to inspect. The functions share no state and can be called
 * in any order.
 */
#include "resource_readers.h"

#include <cairo.h>
#include <pugixml.hpp>

#include <charconv>
#include <fstream>
#include <sstream>

namespace fonttest {

std::optional<FntFile> readFnt(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  FntFile fnt;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string tag, word;
    words >> tag;
    std::map<std::string, std::string> fields;
    // Each word of the form key=value becomes a field; words without an equals sign are dropped.
    while (words >> word) {
      const auto eq = word.find('=');
      if (eq != std::string::npos) fields[word.substr(0, eq)] = word.substr(eq + 1);
    }
    // A missing key reads as an empty string, which from_chars rejects just as it does text or a
    // number too large for int. In those cases the value stays -1 and the line is recorded as a
    // problem, so a test can show the cause.
    auto number = [&](const char* key) {
      int value = -1;
      const std::string& text = fields[key];
      if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc())
        fnt.problems.push_back(std::string("no number for ") + key + " in: " + line);
      return value;
    };
    if (tag == "common") {
      fnt.lineHeight = number("lineHeight");
      fnt.base = number("base");
      fnt.scaleW = number("scaleW");
      fnt.scaleH = number("scaleH");
      fnt.pages = number("pages");
    } else if (tag == "page") {
      std::string file = fields["file"];
      // Strips the surrounding quotes: "a.png" with its quotes is 7 characters long, and the 5
      // from index 1 are kept.
      if (file.size() >= 2 && file.front() == '"') file = file.substr(1, file.size() - 2);
      fnt.pageFiles.push_back(file);
    } else if (tag == "chars") {
      fnt.declaredChars = number("count");
    } else if (tag == "char") {
      // Braced initialisers are evaluated left to right, so problems in one line are listed in
      // field order. The order must match the members of FntChar.
      FntChar c{static_cast<uint32_t>(number("id")),
                number("x"),
                number("y"),
                number("width"),
                number("height"),
                number("xoffset"),
                number("yoffset"),
                number("xadvance"),
                number("page")};
      // The first entry for an id is kept, and a repeated one only adds a problem.
      if (!fnt.chars.emplace(c.id, c).second) fnt.problems.push_back("duplicate char " + std::to_string(c.id));
    }
  }
  return fnt;
}

std::optional<AtlasFile> readAtlas(const std::filesystem::path& path) {
  pugi::xml_document doc;
  if (!doc.load_file(path.c_str())) return std::nullopt;
  AtlasFile atlas;
  pugi::xml_node root = doc.child("plist").child("dict");
  pugi::xml_node frames;
  // In a property list dictionary each key is followed by its value as the next sibling. Stepping
  // from key to key therefore skips the values, and next_sibling() without a name fetches the
  // value. Missing nodes are null handles in pugixml, so a file without the expected root simply
  // ends at the frames check below.
  for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
    const std::string name = key.text().get();
    if (name == "texture") atlas.texture = key.next_sibling().text().get();
    if (name == "frames") frames = key.next_sibling("dict");
  }
  if (!frames) return std::nullopt;
  for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
    AtlasFrame f;
    pugi::xml_node dict = key.next_sibling();
    for (pugi::xml_node field = dict.child("key"); field; field = field.next_sibling("key")) {
      const std::string name = field.text().get();
      // Read for every field before its name is known; text that is not a number gives 0, and
      // unknown names are ignored.
      const int value = field.next_sibling().text().as_int();
      if (name == "x") f.x = value;
      if (name == "y") f.y = value;
      if (name == "width") f.width = value;
      if (name == "height") f.height = value;
      if (name == "offsetX") f.offsetX = value;
      if (name == "offsetY") f.offsetY = value;
      if (name == "contentWidth") f.contentWidth = value;
      if (name == "contentHeight") f.contentHeight = value;
      // The insets are optional, so a frame without them stays distinguishable from one whose
      // inset is 0.
      if (name == "insetLeft") f.insetLeft = value;
      if (name == "insetTop") f.insetTop = value;
      if (name == "insetRight") f.insetRight = value;
      if (name == "insetBottom") f.insetBottom = value;
    }
    atlas.frames[key.text().get()] = f;
  }
  return atlas;
}

std::optional<Image> readPng(const std::filesystem::path& path) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  // Cairo reports a failed load through the status of the surface and not through a null pointer.
  // The error surface is released like a good one.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  Image image;
  image.width = cairo_image_surface_get_width(surface);
  image.height = cairo_image_surface_get_height(surface);
  // The stride is in bytes and may exceed four times the width, so rows are located by it before
  // the cast to pixels.
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  image.argb.resize(static_cast<size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      uint32_t px = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
      // Without an alpha channel cairo leaves the top byte undefined. Setting it to 0xFF makes
      // such pixels opaque, so tests of alpha work for both formats.
      image.argb[y * image.width + x] = hasAlpha ? px : (px | 0xFF000000u);
    }
  cairo_surface_destroy(surface);
  return image;
}

std::vector<char32_t> decodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The leading bits give the sequence length; 0 marks a byte that cannot start one. The bytes
    // C4 81 take two: C4 & 1F is 4, then 4 << 6 | 1 gives U+0101.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    // A sequence cut off by the end of the text is invalid, and checking this first keeps the loop
    // from reading past the end.
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      cp = cp << 6 | (next & 0x3F);
    }
    out.push_back(valid ? cp : 0xFFFD);
    // After an invalid sequence only one byte is skipped, so a good character right behind a
    // broken lead byte is still decoded.
    i += valid ? length : 1;
  }
  return out;
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string, so
// callers that must tell the difference check the size or content.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace fonttest
