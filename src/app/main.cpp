#include "app/app_delegate.h"
#include "engine/run/application.h"

// Options, --help and option errors are handled by the application's run loop.
int main(int argc, char** argv) {
  AppDelegate delegate;
  engine::Application app(delegate, engine::Options::parse(argc, argv));
  app.setWindowTitle("Surah Velmora");
  return app.run();
}
