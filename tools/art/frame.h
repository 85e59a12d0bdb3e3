#pragma once
// One drawn sprite frame: its image, its name in the atlas and, for stretchable frames,
// its nine-slice cap insets.
#include <cairo.h>

#include <memory>
#include <optional>
#include <string>

#include "atlas_frame_list.h"

namespace art {

using Insets = atlas::Insets;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct Frame {
  std::string name;
  Surface image;  // ARGB32; the frame's content size is the image size
  std::optional<Insets> insets;
};

// A transparent ARGB32 canvas and a context on it; draw, then call finish().
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }
  Frame finish(std::string name, std::optional<Insets> insets = std::nullopt);

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace art
