#include <cstdio>

#include "app/app_delegate.h"

int main(int argc, char** argv) {
  engine::Options options = engine::Options::parse(argc, argv);
  if (options.help) {
    std::printf("%s", engine::Options::usage().c_str());
    return 0;
  }
  if (!options.errors.empty()) {
    for (const std::string& error : options.errors) std::fprintf(stderr, "quran_reader: %s\n", error.c_str());
    std::fprintf(stderr, "%s", engine::Options::usage().c_str());
    return 2;
  }
  AppDelegate delegate;
  engine::Application app(delegate, options);
  app.setWindowTitle("Surah Velmora");
  return app.run();
}
