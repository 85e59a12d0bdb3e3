// The engine demo: `qr_demo [options]`, the same options as the app (see --help).
#include "demo_scene.h"
#include "engine/platform/files.h"
#include "engine/run/application.h"
#include "engine/run/director.h"

namespace {

class DemoDelegate : public engine::ApplicationDelegate {
 public:
  bool applicationDidFinishLaunching() override {
    engine::FileUtils::getInstance()->addSearchPath(QR_DEMO_DIR);  // demo_layout.json
    engine::Scene* scene = demo::createDemoScene();
    if (!scene) return false;
    engine::Director::getInstance()->runWithScene(scene);
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  DemoDelegate delegate;
  engine::Application application(delegate, engine::Options::parse(argc, argv));
  application.setWindowTitle("Quran Reader engine demo");
  return application.run();
}
