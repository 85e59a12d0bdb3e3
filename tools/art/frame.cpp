#include "frame.h"

namespace art {

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

Frame Canvas::finish(std::string name, std::optional<Insets> insets) {
  cairo_surface_flush(surface_);
  return Frame{std::move(name), Surface(cairo_surface_reference(surface_)), insets};
}

}  // namespace art
