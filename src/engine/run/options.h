#pragma once
// The command line of a program built on the engine.
#include <string>
#include <vector>

namespace engine {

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

}  // namespace engine
