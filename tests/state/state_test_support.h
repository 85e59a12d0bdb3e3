#pragma once
// Small helpers shared by the tests of the global state and of the surah loader.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace state_testing {

// Collects the log lines written while it lives.
class LogCapture {
 public:
  LogCapture() { engine::setLogSink(&LogCapture::collect, this); }
  ~LogCapture() { engine::setLogSink(nullptr, nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool contains(const std::string& part) const {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;

 private:
  static void collect(engine::LogLevel, const char* line, void* self) {
    static_cast<LogCapture*>(self)->lines.emplace_back(line);
  }
};

// Writes a file, creating its folders.
inline void writeFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace state_testing
