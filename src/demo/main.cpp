// The engine demo: `qr_demo [options]`, the engine's options (see --help).
#include "demo_scene.h"
#include "engine/platform/files.h"
#include "engine/run/application.h"
#include "engine/run/director.h"

namespace {

class DemoDelegate : public engine::ApplicationDelegate {
 public:
  bool applicationDidFinishLaunching() override {
    // Must come before the scene is created, because building it loads the layout.
    engine::FileUtils::getInstance()->addSearchPath(QR_DEMO_DIR);  // demo_layout.json
    engine::Scene* scene = demo::createDemoScene();
    // Without a scene nothing is run, and the launch is reported as failed.
    if (!scene) return false;
    engine::Director::getInstance()->runWithScene(scene);
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Declared before the application, which is given it, so it is destroyed after it.
  DemoDelegate delegate;
  const engine::AppInfo info{.program = "qr_demo",
                             .windowTitle = "Quran Reader engine demo",
                             .dataFolder = "quran-reader",
                             .designSize = engine::Size(614, 1024),
                             .options = {}};
  // The same info describes the program and supplies the options that parse takes into account.
  engine::Application application(delegate, info, engine::Options::parse(argc, argv, info.options));
  return application.run();
}
