#include "app/app_delegate.h"
#include "app/reader_description.h"
#include "engine/run/application.h"

// Options, --help and option errors are handled by the application's run loop.
int main(int argc, char** argv) {
  AppDelegate delegate;
  const engine::AppInfo& info = appInfo();
  engine::Application app(delegate, info, engine::Options::parse(argc, argv, info.options));
  return app.run();
}
