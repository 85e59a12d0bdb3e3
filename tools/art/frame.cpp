#include "frame.h"

namespace art {

namespace {
int scale_ = 1;

cairo_surface_t* scaledSurface(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale_, height * scale_);
  cairo_surface_set_device_scale(surface, scale_, scale_);
  return surface;
}
}  // namespace

void setCanvasScale(int scale) { scale_ = scale; }
int canvasScale() { return scale_; }

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), surface_(scaledSurface(width, height)), cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

Frame Canvas::finish(std::string name, std::optional<Insets> insets) {
  cairo_surface_flush(surface_);
  // From here on the image is plain pixels: composed 1:1 into the atlas whatever its scale.
  cairo_surface_set_device_scale(surface_, 1, 1);
  if (insets) *insets = {insets->left * scale_, insets->top * scale_, insets->right * scale_, insets->bottom * scale_};
  return Frame{std::move(name), Surface(cairo_surface_reference(surface_)), insets};
}

}  // namespace art
