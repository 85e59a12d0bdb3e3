#include "atlas_writer.h"

#include <cassert>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "rect_packer.h"

namespace art {

namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 2;  // clear pixels between frames, so filtering never bleeds

void writeInteger(std::ostream& out, const char* key, int value) {
  out << "      <key>" << key << "</key><integer>" << value << "</integer>\n";
}

std::string frameList(const std::vector<Frame>& frames, const std::vector<packing::Box>& boxes,
                      const std::string& textureName) {
  // Frames in name order, so the list is stable whatever order they were drawn in.
  std::map<std::string, size_t> byName;
  for (size_t i = 0; i < frames.size(); ++i) {
    const bool unique = byName.emplace(frames[i].name, i).second;
    assert(unique && "frame names are unique");
    (void)unique;
  }
  std::ostringstream out;
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      << "<plist version=\"1.0\">\n<dict>\n"
      << "  <key>texture</key>\n  <string>" << textureName << "</string>\n"
      << "  <key>frames</key>\n  <dict>\n";
  for (const auto& [name, i] : byName) {
    const packing::Box& box = boxes[i];
    out << "    <key>" << name << "</key>\n    <dict>\n";
    writeInteger(out, "x", box.x);
    writeInteger(out, "y", box.y);
    writeInteger(out, "width", box.width);
    writeInteger(out, "height", box.height);
    writeInteger(out, "offsetX", 0);
    writeInteger(out, "offsetY", 0);
    writeInteger(out, "contentWidth", box.width);
    writeInteger(out, "contentHeight", box.height);
    if (const auto& insets = frames[i].insets) {
      writeInteger(out, "insetLeft", insets->left);
      writeInteger(out, "insetTop", insets->top);
      writeInteger(out, "insetRight", insets->right);
      writeInteger(out, "insetBottom", insets->bottom);
    }
    out << "    </dict>\n";
  }
  out << "  </dict>\n</dict>\n</plist>\n";
  return out.str();
}
}  // namespace

bool writeAtlas(const std::vector<Frame>& frames, const std::string& directory, const std::string& stem) {
  std::vector<packing::Box> boxes;
  for (const Frame& f : frames)
    boxes.push_back({cairo_image_surface_get_width(f.image.get()), cairo_image_surface_get_height(f.image.get())});
  int height = packing::packBoxes(boxes, kAtlasWidth, kPadding);
  if (height < 0) {
    std::fprintf(stderr, "uiartgen: a frame is wider than the atlas\n");
    return false;
  }
  height = (height + 3) / 4 * 4;

  Surface atlas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kAtlasWidth, height));
  cairo_t* cr = cairo_create(atlas.get());
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (size_t i = 0; i < frames.size(); ++i) {
    cairo_set_source_surface(cr, frames[i].image.get(), boxes[i].x, boxes[i].y);
    cairo_rectangle(cr, boxes[i].x, boxes[i].y, boxes[i].width, boxes[i].height);
    cairo_fill(cr);
  }
  cairo_destroy(cr);

  std::filesystem::create_directories(directory);
  const std::filesystem::path png = std::filesystem::path(directory) / (stem + ".png");
  const std::filesystem::path plist = std::filesystem::path(directory) / (stem + ".plist");
  if (cairo_surface_write_to_png(atlas.get(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "uiartgen: cannot write %s\n", png.c_str());
    return false;
  }
  std::ofstream out(plist, std::ios::binary);
  out << frameList(frames, boxes, stem + ".png");
  if (!out.flush()) {
    std::fprintf(stderr, "uiartgen: cannot write %s\n", plist.c_str());
    return false;
  }
  return true;
}

}  // namespace art
