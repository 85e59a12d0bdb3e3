#pragma once
// What a program built on the engine tells it about itself; the engine knows nothing else of it.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/types.h"

namespace engine {

// One of the program's own command-line options: "--name VALUE" or "--name=VALUE" when it has a
// value name, else a flag. The usage text lists them after the engine's options.
struct OptionSpec {
  std::string name;       // "--lang"
  std::string valueName;  // "CODE"; empty for a flag
  std::string help;       // its usage text; "\n" starts another line
  // For an option with a value: what is wrong with a value, or "" when it is good. A bad value is
  // an option error (exit 2) before the program does anything.
  std::function<std::string(const std::string&)> check = nullptr;
};

struct AppInfo {
  std::string program;      // the name in the usage line
  std::string windowTitle;  // of the desktop window
  // The program's folder name: of its writable folder under $XDG_DATA_HOME (else ~/.local/share),
  // and of its installed resources under ../share beside the program.
  std::string dataFolder;
  Size designSize;  // the design resolution, in points
  std::vector<OptionSpec> options;
  // The desktop window's icon: a PNG among the resources ("res/window_icon.png"); none when empty.
  std::string windowIcon{};
  std::string version{};  // with the program's name, the User-Agent of its HTTP requests
  // Set (in points), the layout fills the window: the design size is the window's size in points
  // and follows it, never below this; the window opens at `designSize`. Unset, the design size is
  // fixed and shown whole in any window.
  Size minimumSize{};
};

}  // namespace engine
