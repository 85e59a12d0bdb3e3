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

// In pixels of the scale it was drawn at.
struct Frame {
  std::string name;
  Surface image;  // ARGB32; the frame's content size is the image size
  std::optional<Insets> insets;
};

// Pixels per design point of every canvas made from now on (1 or 2; 1 until set).
void setCanvasScale(int scale);
int canvasScale();

// A transparent ARGB32 canvas and a context on it; draw in design points, then call finish().
// Its image has canvasScale() pixels per point.
class Canvas {
 public:
  Canvas(int width, int height);  // in design points
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }  // in design points
  int height() const { return height_; }
  // Insets in design points; the frame carries them in pixels.
  Frame finish(std::string name, std::optional<Insets> insets = std::nullopt);

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace art
