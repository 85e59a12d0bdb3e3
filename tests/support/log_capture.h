#pragma once
// Collects the log lines written while it lives, for tests that check what was reported.
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace testsupport {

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
  std::vector<std::string> lines;     // every line
  std::vector<std::string> warnings;  // the warnings and errors among them

 private:
  static void collect(engine::LogLevel level, const char* line, void* self) {
    auto* capture = static_cast<LogCapture*>(self);
    capture->lines.emplace_back(line);
    if (level >= engine::LogLevel::WARN) capture->warnings.emplace_back(line);
  }
};

}  // namespace testsupport
