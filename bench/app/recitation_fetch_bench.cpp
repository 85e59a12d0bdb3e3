// The fetch of the featured surah's whole recitation from a server on 127.0.0.1, through the app
// as a user does it (play, yes), on the headless software renderer with frames paced at 60 a
// second as on a desktop. Prints the real time from the answer to the last file, the frame times
// meanwhile, and those of the same overlay without a fetch.
// Usage: bench_recitation_fetch [SECONDS_PER_FILE]   (length of the served tone files; default 8)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "app/app_delegate.h"
#include "app/download_overlay.h"
#include "app/main_scene.h"
#include "app/recitation_panel.h"
#include "app/translation_chooser.h"
#include "dialogs/dialog_utils.h"
#include "download/recitation_downloader.h"
#include "engine/run/director.h"
#include "engine/run/test_support.h"
#include "test_http_server.h"
#include "tone_mp3.h"

using Clock = std::chrono::steady_clock;

namespace {

MainScene* launch() {
  engine::testing::initHeadless();
  static AppDelegate delegate;  // its services outlive the scene
  delegate.applicationDidFinishLaunching();
  for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
    if (auto* scene = dynamic_cast<MainScene*>(child)) return scene;
  }
  return nullptr;
}

void frames(int n) { engine::testing::stepFrames(n); }

double threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Frames paced at the desktop's interval; each one's real time and the main thread's CPU time
// (the latter unaffected by other processes on a loaded machine).
class FrameTimes {
 public:
  void step(std::chrono::microseconds interval) {
    const auto start = Clock::now();
    const double cpuStart = threadCpuMs();
    frames(1);
    cpu_.push_back(threadCpuMs() - cpuStart);
    wall_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    std::this_thread::sleep_until(start + interval);
  }
  void print(const char* what) const {
    std::printf("%s: %zu\n", what, wall_.size());
    line("  real time", wall_);
    line("  CPU time ", cpu_);
  }

 private:
  static void line(const char* what, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const auto over = std::count_if(ms.begin(), ms.end(), [](double m) { return m > 16.7; });
    std::printf("%s: median %.2f ms, 99th percentile %.2f ms, longest %.2f ms, over 16.7 ms: %ld\n", what,
                ms[ms.size() / 2], ms[ms.size() * 99 / 100], ms.back(), static_cast<long>(over));
  }
  std::vector<double> wall_, cpu_;
};

void tapAt(engine::Vec2 point) {
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  dispatcher->touchBegan(0, point);
  frames(1);
  dispatcher->touchEnded(0, point);
  frames(1);
}

void tap(engine::Node* node) {
  const engine::Size size = node->getContentSize();
  tapAt(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 8.0;
  MainScene* scene = launch();
  if (!scene) {
    std::fprintf(stderr, "the main scene did not start\n");
    return 1;
  }
  RecitationDownloader* fetcher = &scene->app().recitation;
  const std::vector<std::string> files = fetcher->neededFiles();
  const std::string served = engine::testing::makeTempDir();
  if (!testsupport::writeToneMp3(served + files.front(), seconds)) {
    std::fprintf(stderr, "lame is needed to make the served files\n");
    return 1;
  }
  for (std::size_t i = 1; i < files.size(); ++i) {
    std::system(("cp '" + served + files.front() + "' '" + served + files[i] + "'").c_str());
  }
  testsupport::TestHttpServer server(served);
  fetcher->setServerUrl(server.baseUrl());

  frames(150);  // the opening
  tap(scene->getRoot()->findByPath("Panel_2/Button_to_surah"));
  frames(90);
  tap(scene->getRoot()->findByPath("Panel_2/Image_4/Button_7"));
  frames(60);
  const auto frameInterval = std::chrono::microseconds(16667);
  // The same overlay without a fetch, as a translation download shows it: the cost of its frames
  // alone, to set the fetch's against.
  scene->chooser().downloadStart();
  FrameTimes overlayAlone;
  for (int i = 0; i < 120; ++i) overlayAlone.step(frameInterval);
  scene->chooser().downloadCanceled();
  frames(2);

  tap(scene->recitation().getPlayButton());
  // The question waits for the server to tell the recitation's size: frames in real time until then.
  const auto asked = Clock::now();
  while (!scene->app().dialogs.isDialogOpen() && Clock::now() - asked < std::chrono::seconds(10)) {
    frames(1);
    std::this_thread::sleep_for(frameInterval);
  }
  frames(30);  // the dialog's opening
  if (!scene->app().dialogs.isDialogOpen()) {
    std::fprintf(stderr, "no question after the play button\n");
    return 1;
  }
  tap(scene->app().dialogs.getCurrentDialog()->getButton(1));
  frames(40);  // the dialog closes; its answer starts the fetch

  FrameTimes fetching;
  const auto start = Clock::now();
  while (scene->overlay().getLayer()->isVisible() && Clock::now() - start < std::chrono::seconds(60))
    fetching.step(frameInterval);
  const double total = std::chrono::duration<double>(Clock::now() - start).count();
  if (scene->overlay().getLayer()->isVisible()) {
    std::fprintf(stderr, "the fetch did not finish\n");
    return 1;
  }
  std::printf("fetched %zu files of %.0f s audio each (%zu requests) in %.2f s of real time\n", files.size(), seconds,
              server.requestedPaths().size(), total);
  fetching.print("frames of the fetch");
  overlayAlone.print("frames of the overlay alone");

  // What the play button spends finding out that nothing is missing: the first time in a run,
  // when every file is read, and afterwards.
  auto timeCheck = [&] {
    const auto checkStart = Clock::now();
    const std::size_t missing = fetcher->missingFiles().size();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - checkStart).count();
    return missing == 0 ? ms : -1.0;
  };
  // A downloader of its own, as at a new start, has checked nothing yet.
  RecitationDownloader fresh(scene->app().store, scene->app().globals);
  fetcher = &fresh;
  const double first = timeCheck(), again = timeCheck();
  std::printf("check of %zu present files at the play button: %.1f ms the first time in a run, %.2f ms again\n",
              files.size(), first, again);
  return 0;
}
