// The desktop window under a real window manager on a virtual X server: the layout fills the
// window at every size it is given by real resize events, and the window remembers itself (a size
// and place the reader gave it, full screen (F11) and maximised come back at the next start).
// Skipped when Xvfb or the window manager cannot start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

#include "app_process.h"
#include "engine/run/test_support.h"
#include "screenshot_compare.h"
#include "test_http_server.h"
#include "x_server.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class WindowState : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!x.start(why, "1920x1080x24")) GTEST_SKIP() << "no real-window test: " << why;
    if (!x.startWindowManager()) GTEST_SKIP() << "no window manager (openbox) to try the window's states with";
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

  std::string onX(const std::string& command) { return x.run(command); }

  // Starts the program at the size it keeps itself (no --window-size) and waits for its window.
  void startApp() {
    logPath = dir + "app" + std::to_string(++runs) + ".log";
    app = testsupport::startProgram({QR_APP_BINARY, "--verbose", "--data-dir", dataDir}, logPath,
                                    {"DISPLAY=" + x.display, "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER=software"});
    ASSERT_GT(app, 0);
    window = onX("xdotool search --sync --onlyvisible --pid " + std::to_string(app));
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty()) << testsupport::readWholeFile(logPath);
    std::this_thread::sleep_for(500ms);  // the window manager has placed it
  }

  // Ends the program as a desktop does (the window manager's close: SDL's quit) and waits.
  void closeApp() {
    std::this_thread::sleep_for(300ms);  // the last events have reached the program
    ::kill(app, SIGTERM);
    EXPECT_EQ(testsupport::waitForProgram(app, 20s), 0) << testsupport::readWholeFile(logPath);
    app = -1;
  }

  std::string size() {
    const std::string g = onX("xdotool getwindowgeometry " + window);
    const auto at = g.find("Geometry: ");
    return at == std::string::npos ? "" : g.substr(at + 10, g.find('\n', at) - at - 10);
  }

  std::string states() { return onX("xprop -id " + window + " _NET_WM_STATE"); }

  // Waits (up to 5 s) until the window's state list does or does not name `state`.
  bool waitForState(const std::string& state, bool present) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      if ((states().find(state) != std::string::npos) == present) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  bool waitForSize(const std::string& expected) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      if (size() == expected) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // Captures the window until two captures a quarter of a second apart are the same, then
  // compares it with the reference `name`.
  void expectScreen(const std::string& name) {
    const std::string a = dir + "a.png", b = dir + name + ".png";
    std::this_thread::sleep_for(300ms);
    onX("import -window " + window + " -depth 8 " + a);
    for (int attempt = 0; attempt < 40; ++attempt) {
      std::this_thread::sleep_for(250ms);
      onX("import -window " + window + " -depth 8 " + b);
      if (testsupport::readWholeFile(a) == testsupport::readWholeFile(b)) break;
      fs::rename(b, a);
    }
    screenshot_compare::expectImageLooksLike(b, QR_TEST_SOURCE_DIR "/reference/" + name + ".png", QR_TEST_OUTPUT_DIR,
                                             name, screenshot_compare::Tolerance{24, 0.005});
  }

  XServer x;
  int runs = 0;
  pid_t app = -1;
  std::string dir, dataDir, window, logPath;
};

TEST_F(WindowState, SizeFullScreenAndMaximisedComeBackAtTheNextStart) {
  ASSERT_NO_FATAL_FAILURE(startApp());
  EXPECT_EQ(size(), "614x1024") << "a first start opens at the design size";
  onX("xdotool windowsize " + window + " 900 1000");
  ASSERT_TRUE(waitForSize("900x1000"));
  closeApp();

  ASSERT_NO_FATAL_FAILURE(startApp());
  EXPECT_TRUE(waitForSize("900x1000")) << "the size the reader gave it";
  onX("xdotool key --window " + window + " F11");
  ASSERT_TRUE(waitForState("_NET_WM_STATE_FULLSCREEN", true)) << states();
  closeApp();

  ASSERT_NO_FATAL_FAILURE(startApp());
  EXPECT_TRUE(waitForState("_NET_WM_STATE_FULLSCREEN", true)) << "full screen again: " << states();
  onX("xdotool key --window " + window + " F11");
  ASSERT_TRUE(waitForState("_NET_WM_STATE_FULLSCREEN", false));
  EXPECT_TRUE(waitForSize("900x1000")) << "out of full screen, the size it had before";
  onX("wmctrl -i -r " + window + " -b add,maximized_vert,maximized_horz");
  ASSERT_TRUE(waitForState("_NET_WM_STATE_MAXIMIZED_HORZ", true)) << states();
  closeApp();

  ASSERT_NO_FATAL_FAILURE(startApp());
  EXPECT_TRUE(waitForState("_NET_WM_STATE_MAXIMIZED_HORZ", true)) << "maximised again: " << states();
  onX("wmctrl -i -r " + window + " -b remove,maximized_vert,maximized_horz");
  EXPECT_TRUE(waitForSize("900x1000")) << "restored to the size it had before it was maximised";
  closeApp();
}

}  // namespace

namespace {

// From the design size to a landscape window and to the smallest one, by real resize events: no
// bars, nothing cut, the header across the top, the reading column in the middle.
TEST_F(WindowState, TheLayoutFillsTheWindowAtEverySize) {
  ASSERT_NO_FATAL_FAILURE(startApp());
  std::this_thread::sleep_for(2s);                                   // the opening animation
  onX("xdotool mousemove --window " + window + " 307 924 click 1");  // "Read the Surah"
  std::this_thread::sleep_for(1500ms);
  expectScreen("fill_reading_614x1024");
  for (const char* size : {"1600 900", "368 614"}) {
    onX("xdotool windowsize " + window + " " + size);
    std::string name = std::string("fill_reading_") + size;
    std::replace(name.begin(), name.end(), ' ', 'x');
    expectScreen(name);
  }
  onX("xdotool key --window " + window + " Escape");  // back to the virtues page
  std::this_thread::sleep_for(1500ms);
  onX("xdotool windowsize " + window + " 1600 900");
  expectScreen("fill_virtues_1600x900");
  closeApp();
}

}  // namespace
