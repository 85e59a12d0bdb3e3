#include "atlas_writer.h"

#include <cassert>
#include <cstdio>
#include <filesystem>
#include <map>

#include "rect_packer.h"

namespace art {

namespace {
constexpr int kMaxAtlasSide = 4096;  // what renderers take as one texture
constexpr int kPadding = 2;          // clear pixels between frames, so filtering never bleeds

// Frames in name order, so the list is stable whatever order they were drawn in.
std::vector<atlas::NamedFrame> namedFrames(const std::vector<Frame>& frames, const std::vector<packing::Box>& boxes) {
  std::map<std::string, size_t> byName;
  for (size_t i = 0; i < frames.size(); ++i) {
    const bool unique = byName.emplace(frames[i].name, i).second;
    assert(unique && "frame names are unique");
    (void)unique;
  }
  std::vector<atlas::NamedFrame> named;
  for (const auto& [name, i] : byName) {
    const packing::Box& box = boxes[i];
    named.emplace_back(
        name, atlas::Frame{box.x, box.y, box.width, box.height, 0, 0, box.width, box.height, frames[i].insets});
  }
  return named;
}
}  // namespace

bool writeAtlas(const std::vector<Frame>& frames, const std::string& directory, const std::string& stem, int scale) {
  std::vector<packing::Box> boxes;
  for (const Frame& f : frames)
    boxes.push_back({cairo_image_surface_get_width(f.image.get()), cairo_image_surface_get_height(f.image.get())});
  const packing::Sheet sheet = packing::packBoxesTight(boxes, kMaxAtlasSide, kPadding, 4);
  if (sheet.width == 0) {
    std::fprintf(stderr, "uiartgen: the frames do not fit one atlas\n");
    return false;
  }

  Surface atlas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet.width, sheet.height));
  cairo_t* cr = cairo_create(atlas.get());
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (size_t i = 0; i < frames.size(); ++i) {
    cairo_set_source_surface(cr, frames[i].image.get(), boxes[i].x, boxes[i].y);
    cairo_rectangle(cr, boxes[i].x, boxes[i].y, boxes[i].width, boxes[i].height);
    cairo_fill(cr);
  }
  cairo_destroy(cr);

  std::filesystem::create_directories(directory);
  const std::string suffix = scale == 1 ? "" : "@" + std::to_string(scale) + "x";
  const std::filesystem::path png = std::filesystem::path(directory) / (stem + suffix + ".png");
  const std::filesystem::path plist = std::filesystem::path(directory) / (stem + suffix + ".plist");
  if (cairo_surface_write_to_png(atlas.get(), png.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "uiartgen: cannot write %s\n", png.c_str());
    return false;
  }
  if (!atlas::writeFrameList(plist.string(), stem + ".png", namedFrames(frames, boxes))) {
    std::fprintf(stderr, "uiartgen: cannot write %s\n", plist.c_str());
    return false;
  }
  return true;
}

}  // namespace art
