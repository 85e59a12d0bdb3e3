#pragma once
// The process: options, set-up, the run loop and scripts.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/run/app_description.h"
#include "engine/run/application_delegate.h"
#include "engine/run/options.h"
#include "engine/run/window_placement.h"

namespace engine {

class ScriptRunner;

// A script command added by the app: gets the words after the command name; false fails the run.
using ScriptCommandHandler = std::function<bool(const std::vector<std::string>& args)>;

// Owns the process-level set-up: options, log level, files, view, audio backend, the run loop and
// the script runner, for the program that `app` describes. `run` returns the process exit code: 0 normally, 2 for bad
// options or a bad script (unreadable, unknown command, wrong arguments), 1 when launching or a script step fails.
class Application {
 public:
  Application(ApplicationDelegate& delegate, AppInfo app, Options options);
  ~Application();
  static Application* getInstance();
  const AppInfo& info() const { return app_; }
  const Options& options() const { return options_; }
  int run();

  // Adds an app-specific script command next to the built-in ones (before run()).
  static void addScriptCommand(const std::string& name, ScriptCommandHandler handler);

 private:
  int loop(ScriptRunner* script);
  double waitForWork(double interval);
  void logFirstFrame();
  bool handleEvents();
  // The desktop window's placement, as the last run left it, and kept for the next run.
  static std::optional<WindowPlacement> storedWindowPlacement();
  void keepWindowPlacement();
  ApplicationDelegate& delegate_;
  AppInfo app_;
  Options options_;
  std::string keptPlacement_;  // the placement last written to the settings
};

}  // namespace engine
