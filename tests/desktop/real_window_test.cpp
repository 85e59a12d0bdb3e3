// The app in a real window on a virtual X server (Xvfb), driven by real mouse and key events
// (xdotool) and captured (import), in a window of the design size and in one twice as large:
// the opening, "Read the Surah", the wheel and Page Down on the reading list, Escape to the exit
// question and Return (its Yes) ending the program with 0; then started again over the same data
// folder it opens on the reading page by itself where it was left, and killed while scrolling it
// opens at a place the reader had just seen. Screens are compared with references captured from a
// window of the same scale and checked by eye, drawn by SDL's software renderer (an OpenGL one,
// where present, filters scaled images differently from machine to machine). Skipped only when
// Xvfb cannot start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "app_process.h"
#include "engine/run/test_support.h"
#include "screenshot_compare.h"
#include "test_http_server.h"
#include "x_server.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The page animations as the log numbers them ("===== ANIM FINISHED n").
constexpr int kOpeningToVirtues = 1, kOpeningToReading = 10;

class RealWindow : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    std::string why;
    if (!x.start(why)) GTEST_SKIP() << "no real-window test: " << why;
    scale = GetParam();
    dir = engine::testing::makeTempDir();
    dataDir = dir + "data/";
    fs::create_directories(dataDir);
  }

  void TearDown() override {
    if (app > 0) {
      ::kill(app, SIGKILL);
      testsupport::waitForProgram(app, 10s);
    }
  }

  // Runs a command on the X server, bounded in time; its standard output.
  std::string onX(const std::string& command) { return x.run(command); }

  // Starts the program in a window (twice the design size at scale 2) and waits for its first
  // still screen, after the opening animation `opening` (the virtues page's, or the reading page's
  // for a reader with a stored place).
  void startApp(int opening = kOpeningToVirtues) {
    ++runs;
    logPath = dir + "app" + std::to_string(runs) + ".log";
    const std::string size = std::to_string(614 * scale) + "x" + std::to_string(1024 * scale);
    app = testsupport::startProgram(
        {QR_APP_BINARY, "--verbose", "--data-dir", dataDir, "--window-size", size, "--scale", std::to_string(scale)},
        logPath,
        {"DISPLAY=" + x.display, "LC_ALL=id_ID.UTF-8", "SDL_AUDIODRIVER=dummy",
         // What a virtual X server has anyway, and the same on every machine.
         "SDL_RENDER_DRIVER=software"});
    ASSERT_GT(app, 0);
    window = onX("xdotool search --sync --onlyvisible --pid " + std::to_string(app));
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty()) << "no window on " << x.display << "\n" << testsupport::readWholeFile(logPath);
    onX("xdotool windowmove " + window + " 0 0");
    waitForAnimation(opening, 0);
  }

  // How often the running program has logged the end of page animation `id`.
  int animationsEnded(int id) const {
    const std::string log = testsupport::readWholeFile(logPath), line = "ANIM FINISHED " + std::to_string(id) + "\n";
    int count = 0;
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
  }

  // Waits until animation `id` has ended once more than `before` times, then for a still window:
  // a busy machine can hold a frame longer than the capture interval.
  void waitForAnimation(int id, int before) {
    for (int attempt = 0; attempt < 300 && animationsEnded(id) <= before; ++attempt) std::this_thread::sleep_for(100ms);
    ASSERT_GT(animationsEnded(id), before) << "animation " << id << " did not end\n"
                                           << testsupport::readWholeFile(logPath);
    waitUntilStill();
  }

  // Captures the window until three captures a quarter of a second apart are the same.
  std::string waitUntilStill() {
    const std::string a = dir + "a.ppm", b = dir + "b.ppm";
    std::this_thread::sleep_for(300ms);
    onX("import -window " + window + " -depth 8 " + a);
    for (int attempt = 0, same = 0; attempt < 80; ++attempt) {
      std::this_thread::sleep_for(250ms);
      onX("import -window " + window + " -depth 8 " + b);
      const std::string before = testsupport::readWholeFile(a), now = testsupport::readWholeFile(b);
      same = !now.empty() && now == before ? same + 1 : 0;
      if (same == 2) return now;
      fs::rename(b, a);
    }
    ADD_FAILURE() << "the window did not come to rest";
    return {};
  }

  // The still window compared with the reference of this scale.
  void expectScreen(const std::string& name) {
    const std::string shot = dir + name + ".ppm";
    std::ofstream(shot, std::ios::binary) << waitUntilStill();
    const std::string named = "window" + std::to_string(scale) + "x_" + name;
    screenshot_compare::expectImageLooksLike(shot, QR_TEST_SOURCE_DIR "/reference/" + named + ".png",
                                             QR_TEST_OUTPUT_DIR, named, screenshot_compare::Tolerance{24, 0.005});
  }

  // A click at a point of the design (origin bottom-left), in window pixels.
  void clickAt(int designX, int designY) {
    onX("xdotool mousemove --window " + window + " " + std::to_string(designX * scale) + " " +
        std::to_string((1024 - designY) * scale) + " click 1");
  }

  void key(const std::string& name) { onX("xdotool key --window " + window + " " + name); }

  void wheelDown(int clicks, int delayMs = 20) {
    onX("xdotool mousemove --window " + window + " " + std::to_string(307 * scale) + " " + std::to_string(600 * scale) +
        " click --repeat " + std::to_string(clicks) + " --delay " + std::to_string(delayMs) + " 5");
  }

  // The ayah the reading page opened at, from the running program's log.
  int openedAtAyah() const {
    const std::string log = testsupport::readWholeFile(logPath);
    std::smatch match;
    return std::regex_search(log, match, std::regex("reading page opens at ayah (\\d+)")) ? std::stoi(match[1]) : 0;
  }

  XServer x;
  int scale = 1, runs = 0;
  pid_t app = -1;
  std::string dir, dataDir, window, logPath;
};

TEST_P(RealWindow, ReadScrollLeaveAndComeBack) {
  ASSERT_NO_FATAL_FAILURE(startApp());
  expectScreen("virtues");
  clickAt(307, 100);  // "Read the Surah"
  ASSERT_NO_FATAL_FAILURE(waitForAnimation(2, 0));
  expectScreen("reading");
  wheelDown(5);
  expectScreen("reading_wheel");
  key("Next");  // Page Down
  expectScreen("reading_pagedown");

  key("Escape");  // back to the virtues page
  ASSERT_NO_FATAL_FAILURE(waitForAnimation(9, 0));
  key("Escape");  // the exit question
  expectScreen("exit_question");
  key("Return");  // Yes, the default answer
  EXPECT_EQ(testsupport::waitForProgram(app, 20s), 0);
  app = -1;

  // Started again: the reading page opens by itself at the same place.
  ASSERT_NO_FATAL_FAILURE(startApp(kOpeningToReading));
  expectScreen("reading_pagedown");
  const int left = openedAtAyah();
  EXPECT_GT(left, 1);

  // Killed while the wheel turns: a place the reader saw in the last second, further on.
  wheelDown(40, 50);
  ::kill(app, SIGKILL);
  testsupport::waitForProgram(app, 10s);
  app = -1;
  ASSERT_NO_FATAL_FAILURE(startApp(kOpeningToReading));
  EXPECT_GT(openedAtAyah(), left);
}

INSTANTIATE_TEST_SUITE_P(Scales, RealWindow, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "x"; });

}  // namespace
