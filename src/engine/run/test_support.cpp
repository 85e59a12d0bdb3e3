/*
 * Sets up one headless engine per process and lets tests drive it frame by frame. initHeadless()
 * comes first; freshStart() then resets that engine between launches and does not start a view
 * itself. Both take their writable folder from makeTempDir(), whose folders are removed by one
 * exit handler.
 */
#include "engine/run/test_support.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/platform/audio/audio.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "engine/run/director.h"
#include "engine/scene/renderer.h"

namespace engine::testing {

namespace {
std::vector<std::string>& tempDirs() {
  // Never deleted, so the exit handler can still read the list while static objects are being
  // destroyed.
  static auto* dirs = new std::vector<std::string>();
  return *dirs;
}

void removeTempDirs() {
  std::error_code ignored;
  for (const std::string& dir : tempDirs()) std::filesystem::remove_all(dir, ignored);
}
}  // namespace

std::string makeTempDir() {
  if (tempDirs().empty()) std::atexit(removeTempDirs);
  std::string pattern = (std::filesystem::temp_directory_path() / "qr-test-XXXXXX").string();
  // mkdtemp() writes the real name over the X's, so `pattern` holds the path afterwards.
  if (!mkdtemp(pattern.data())) {
    logError("cannot create a temporary folder under %s", pattern.c_str());
    std::abort();  // a test cannot run without its folder
  }
  tempDirs().push_back(pattern);
  return pattern + "/";
}

void initHeadless(const std::string& resourceRoot, Size outputSize) {
  static bool done = false;
  if (done) return;
  done = true;
  FileUtils* files = FileUtils::getInstance();
  files->setResourceRoot(resourceRoot);
  files->setSearchPaths({"", "res"});
  files->setWritablePath(makeTempDir());
  AudioEngine::getInstance()->init(true);
  Director::getInstance()->setDesignResolutionSize(kTestDesignSize.width, kTestDesignSize.height);
  if (!Director::getInstance()->initView("test", true, outputSize)) {
    logError("the headless view cannot start");
    std::abort();
  }
}

void freshStart() {
  Director::getInstance()->purge();
  AudioEngine::getInstance()->stopBackgroundMusic();
  FileUtils* files = FileUtils::getInstance();
  files->setSearchPaths({"", "res"});
  files->setWritablePath(makeTempDir());
  // Comes after the writable path changes, so that the next store belongs to the new folder.
  SettingsStore::resetInstance();
}

void stepFrames(int n) {
  for (int i = 0; i < n; ++i) Director::getInstance()->mainLoopStep(1.0f / 60);
}

Color4B Frame::at(float x, float y) const {
  // Rows run top down while y runs up: at scale 2 and height 2048, y = 0 gives row 2047 and y =
  // 1024 gives -1, which is outside.
  int px = static_cast<int>(x * scale), py = height - 1 - static_cast<int>(y * scale);
  if (px < 0 || py < 0 || px >= width || py >= height) return Color4B{0, 0, 0, 0};
  return pixels[static_cast<std::size_t>(py) * width + px];
}

Frame captureFrame() {
  Frame frame;
  Director* director = Director::getInstance();
  director->drawScene();
  // Without a renderer the frame stays 0 x 0, and at() returns transparent black for every point.
  if (Renderer* renderer = director->getRenderer()) {
    renderer->readPixels(frame.pixels, frame.width, frame.height);
    frame.scale = renderer->outputScale();
  }
  return frame;
}

}  // namespace engine::testing
