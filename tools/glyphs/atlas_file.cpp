/*
 * Stores the atlas texture and its frame list, and offers whole-file text helpers. Frames travel
 * as a map from glyph id to frame: writing turns an id into a name such as 123.png, and reading
 * turns the name back into the id. Pixels pass to and from libpng as tightly packed RGBA rows.
 * Failures come back as false, and the two atlas readers also describe them in an error string.
 */
#include "atlas_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <png.h>
#include <pugixml.hpp>

namespace glyphs {

namespace {

// The order must match the pointers in fieldOf, since one index picks both the name and the field.
const char* const kFieldNames[] = {"x", "y", "width", "height", "offsetX", "offsetY", "contentWidth", "contentHeight"};

int* fieldOf(AtlasFrame& frame, int index) {
  int* fields[] = {&frame.x,       &frame.y,       &frame.width,        &frame.height,
                   &frame.offsetX, &frame.offsetY, &frame.contentWidth, &frame.contentHeight};
  return fields[index];
}

// "123.png" -> 123; -1 for any other name.
int idFromName(const std::string& name) {
  if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0) return -1;
  int id = 0;
  for (size_t i = 0; i + 4 < name.size(); ++i) {
    // Testing id before it is multiplied keeps it at 1000009 or less, so a long run of digits
    // cannot overflow the int.
    if (name[i] < '0' || name[i] > '9' || id > 100000) return -1;
    id = id * 10 + (name[i] - '0');
  }
  return id;
}

}  // namespace

std::string atlasPlistText(const std::string& textureName, const AtlasFrames& frames) {
  std::vector<atlas::NamedFrame> named;
  for (const auto& [id, frame] : frames) named.emplace_back(std::to_string(id) + ".png", frame);
  return atlas::frameListText(textureName, named);
}

bool writeTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

bool readFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // An empty file gives empty bytes and still counts as read.
  std::ostringstream buffer;
  buffer << in.rdbuf();
  bytes = buffer.str();
  return true;
}

bool readAtlasPlist(const std::string& path, AtlasFrames& frames, std::string& textureName, std::string& error) {
  pugi::xml_document document;
  if (!document.load_file(path.c_str())) {
    error = "cannot parse " + path;
    return false;
  }
  pugi::xml_node root = document.child("plist").child("dict");
  pugi::xml_node framesDict;
  // A property list dictionary is a flat run of key and value elements, so a key's value is its
  // next sibling.
  for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
    pugi::xml_node value = key.next_sibling();
    if (std::string(key.text().get()) == "texture") textureName = value.text().get();
    if (std::string(key.text().get()) == "frames") framesDict = value;
  }
  if (!framesDict || std::string(framesDict.name()) != "dict") {
    error = path + " has no frames";
    return false;
  }
  frames.clear();
  for (pugi::xml_node key = framesDict.child("key"); key; key = key.next_sibling("key")) {
    std::string name = key.text().get();
    int id = idFromName(name);
    AtlasFrame frame;
    int found = 0;
    pugi::xml_node dict = key.next_sibling();
    for (pugi::xml_node field = dict.child("key"); field; field = field.next_sibling("key")) {
      for (int f = 0; f < 8; ++f) {
        if (std::string(field.text().get()) == kFieldNames[f]) {
          *fieldOf(frame, f) = field.next_sibling().text().as_int();
          // Bit f records that field f was present, so a complete frame gives 0xFF; a field whose
          // value is 0 still counts.
          found |= 1 << f;
        }
      }
    }
    if (id < 0 || found != 0xFF) {
      // A bad frame leaves the result true, so a caller who cares about skipped frames must look
      // at error as well.
      error += "frame " + name + " is incomplete or misnamed; ";
      continue;
    }
    frames[id] = frame;
  }
  return true;
}

bool writePng(const std::string& path, const Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  // The zero stride tells libpng that the rows follow each other without gaps.
  return png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
}

bool readPng(const std::string& path, Image& image, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
    error = "cannot read " + path + ": " + png.message;
    return false;
  }
  // The format has to be set before PNG_IMAGE_SIZE and the final read: it makes libpng convert
  // other colour types to four bytes per pixel.
  png.format = PNG_FORMAT_RGBA;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba.assign(PNG_IMAGE_SIZE(png), 0);
  if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) == 0) {
    error = "cannot decode " + path + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

}  // namespace glyphs
