// icongen: draws the application icon at the sizes desktop menus look for.
// Usage: icongen OUT_DIR NAME   (writes OUT_DIR/<N>x<N>/apps/NAME.png for each size)
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app_icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUT_DIR NAME\n", argv[0]);
    return 2;
  }
  for (int size : {48, 64, 128, 256}) {
    const std::string dims = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / dims / "apps";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / (std::string(argv[2]) + ".png")).string();
    art::Frame icon = art::appIcon(size);
    if (cairo_surface_write_to_png(icon.image.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "icongen: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
