// pixpack IMAGE.png...: writes each image's pixel pack beside it (IMAGE.pix).
#include <cstdio>
#include <string>

#include "pixel_pack.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: pixpack IMAGE.png...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    std::string error;
    if (!pixelpack::packPng(argv[i], error)) {
      std::fprintf(stderr, "pixpack: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
