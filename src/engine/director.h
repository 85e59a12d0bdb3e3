#pragma once
// The run loop, the window (or the offscreen surface in headless mode) and the application
// callbacks. One frame: input, dispatch, timers and updates, actions, HTTP poll, audio clock,
// draw and present (only when something changed), autorelease drain.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/frame_stats.h"
#include "engine/input.h"
#include "engine/layer.h"
#include "engine/scheduler.h"

namespace engine {

class Renderer;

// Command-line options shared by the engine and the app.
struct Options {
  bool headless = false;
  std::string scriptFile;      // --script FILE
  std::string dataDir;         // --data-dir DIR (writable directory)
  std::string resourceRoot;    // --resources DIR (default: the build's generated resources)
  std::string language;        // --lang CODE (default: from LC_ALL/LC_MESSAGES/LANG)
  std::string fileServer;      // --file-server URL (used by the app)
  bool verbose = false;        // --verbose: show debug log lines
  bool frameStats = false;     // --frame-stats: frames drawn and skipped, and their CPU times, at exit
  bool help = false;
  std::vector<std::string> errors;  // unknown or malformed options
  // argv[0] is the program; both "--name VALUE" and "--name=VALUE" are accepted.
  static Options parse(int argc, char** argv);
  static std::string usage();
};

enum class LanguageType { ENGLISH = 0, INDONESIAN = 1, OTHER = 2 };

class Director {
 public:
  static Director* getInstance();

  Size getWinSize() const { return designSize_; }    // design resolution (614 x 1024)
  Size getVisibleSize() const { return designSize_; }
  void setDesignResolutionSize(float w, float h);
  void setAnimationInterval(double seconds) { interval_ = seconds; }
  double getAnimationInterval() const { return interval_; }
  // Seconds since start: virtual in headless mode (frames × interval), real otherwise.
  double getTotalTime() const { return totalTime_; }
  unsigned getTotalFrames() const { return frames_; }
  bool isHeadless() const { return headless_; }

  Scene* getRunningScene() const { return scene_.get(); }
  void runWithScene(Scene* scene);
  // Popping the only scene ends the run loop with exit code 0.
  void popScene();
  void end(int exitCode = 0);
  bool isEnding() const { return ending_; }
  int exitCode() const { return exitCode_; }

  // Stops and restarts the frame loop's updates (background / foreground).
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  Scheduler* getScheduler() { return &scheduler_; }
  ActionManager* getActionManager() { return &actions_; }
  EventDispatcher* getEventDispatcher() { return &dispatcher_; }
  Renderer* getRenderer() const { return renderer_.get(); }

  // Creates the window (desktop) or an offscreen software surface of the design size (headless).
  bool initView(const std::string& title, bool headless);
  void shutdownView();
  // Drops the running scene, the caches and a requested end, keeping the view: the state of a
  // fresh start, for tests that launch the app again in the same process.
  void purge();
  // One frame with the given delta (seconds); used by the run loop and by tests. The scene is
  // drawn and presented only when something changed: input arrived, an update, timer or action
  // ran, an HTTP transfer or the audio is in progress, or setNeedsDraw() was called.
  void mainLoopStep(float dt);
  // Draws the running scene now (without stepping), e.g. before a screenshot.
  void drawScene();
  // The next frame draws (the window was exposed or resized, or something changed that none of
  // the above reports).
  void setNeedsDraw() { needsDraw_ = true; }
  // Seconds until the next frame has work: 0 while anything moves, else until the nearest timer
  // is due (a very large number when nothing is scheduled).
  double secondsUntilWork() const;
  FrameStats& frameStats() { return stats_; }

 private:
  Director();
  void dropSceneAndCaches();
  Size designSize_{614, 1024};
  double interval_ = 1.0 / 60;
  double totalTime_ = 0;
  unsigned frames_ = 0;
  bool headless_ = false, paused_ = false, ending_ = false;
  bool needsDraw_ = true;
  FrameStats stats_;
  int exitCode_ = 0;
  RefPtr<Scene> scene_;
  Scheduler scheduler_;
  ActionManager actions_;
  EventDispatcher dispatcher_;
  std::unique_ptr<Renderer> renderer_;
  struct View;
  std::unique_ptr<View> view_;
};

class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
};

class ScriptRunner;

// A script command added by the app: gets the words after the command name; false fails the run.
using ScriptCommandHandler = std::function<bool(const std::vector<std::string>& args)>;

// Owns the process-level set-up: options, log level, files, view, audio backend, the run loop and
// the script runner. `run` returns the process exit code: 0 normally, 2 for bad options or a bad
// script (unreadable, unknown command, wrong arguments), 1 when launching or a script step fails.
class Application {
 public:
  Application(ApplicationDelegate& delegate, Options options);
  ~Application();
  static Application* getInstance();
  const Options& options() const { return options_; }
  int run();

  // Title of the desktop window (set before run()).
  void setWindowTitle(const std::string& title) { title_ = title; }
  // Adds an app-specific script command next to the built-in ones (before run()).
  static void addScriptCommand(const std::string& name, ScriptCommandHandler handler);

  LanguageType getCurrentLanguage() const;
  std::string getCurrentLanguageCode() const;  // "id", "en", ...

 private:
  int loop(ScriptRunner* script);
  double waitForWork(double interval);
  void logFirstFrame();
  bool handleEvents();
  ApplicationDelegate& delegate_;
  Options options_;
  std::string title_ = "Quran Reader";
};

}  // namespace engine
