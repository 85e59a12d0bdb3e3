#pragma once
// The command line of a program built on the engine: the engine's own options and the program's
// (declared in its AppInfo).
#include <map>
#include <string>
#include <vector>

#include "engine/run/app_description.h"
#include "engine/run/window_renderer.h"

namespace engine {

struct Options {
  bool headless = false;
  std::string scriptFile;    // --script FILE
  std::string dataDir;       // --data-dir DIR (writable directory)
  std::string resourceRoot;  // --resources DIR (default: the build's generated resources)
  Size windowSize;           // --window-size WxH: window units or headless pixels (0 x 0: the design size)
  float scale = 0;           // --scale N: output pixels per design point (0: the display's density)
  bool verbose = false;      // --verbose: show debug log lines
  bool frameStats = false;   // --frame-stats: frames drawn and skipped, and their CPU times, at exit
  RendererChoice renderer = RendererChoice::AUTO;  // --renderer software|accelerated|auto
  bool help = false;
  std::map<std::string, std::string> appValues;  // the program's options that were given: name -> value ("" for a flag)
  std::vector<std::string> errors;               // unknown or malformed options

  bool has(const std::string& name) const { return appValues.contains(name); }
  // The value of one of the program's options; "" when it was not given.
  std::string value(const std::string& name) const;

  // argv[0] is the program; both "--name VALUE" and "--name=VALUE" are accepted.
  static Options parse(int argc, char** argv, const std::vector<OptionSpec>& appOptions = {});
  static std::string usage(const AppInfo& app);
};

}  // namespace engine
