#include "engine/base/log.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

namespace engine {

namespace {
LogLevel gMinimum = LogLevel::INFO;
LogSink gSink = nullptr;
void* gSinkUser = nullptr;

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::DEBUG: return "debug";
    case LogLevel::INFO: return "info";
    case LogLevel::WARN: return "warning";
    case LogLevel::ERROR: return "error";
  }
  return "?";
}

// Replaces the user and password of every URL in the line ("scheme://user:pass@host") by "***":
// a server address given with them must not reach a log.
void hideCredentials(std::string& line) {
  for (std::size_t at = line.find("://"); at != std::string::npos; at = line.find("://", at + 3)) {
    const std::size_t start = at + 3;
    const std::size_t end = std::min(line.find_first_of("/?#\"'<> \t\r\n", start), line.size());
    if (end == start) continue;
    const std::size_t userEnd = line.rfind('@', end - 1);
    if (userEnd == std::string::npos || userEnd < start) continue;
    const bool password = line.find(':', start) < userEnd;
    line.replace(start, userEnd - start, password ? "***:***" : "***");
  }
}

void write(LogLevel level, const char* format, va_list args) {
  if (level < gMinimum && !gSink) return;
  // Format once into a string so a sink sees exactly the line that would be printed.
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) return;
  std::string line(static_cast<std::size_t>(length), '\0');
  std::vsnprintf(line.data(), line.size() + 1, format, args);
  hideCredentials(line);

  if (gSink) {
    gSink(level, line.c_str(), gSinkUser);
    return;
  }
  std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}
}  // namespace

void setLogLevel(LogLevel minimum) { gMinimum = minimum; }
LogLevel getLogLevel() { return gMinimum; }

void setLogSink(LogSink sink, void* user) {
  gSink = sink;
  gSinkUser = user;
}

#define ENGINE_LOG_AT(level)  \
  va_list args;               \
  va_start(args, format);     \
  write(level, format, args); \
  va_end(args)

void log(const char* format, ...) { ENGINE_LOG_AT(LogLevel::DEBUG); }
void logInfo(const char* format, ...) { ENGINE_LOG_AT(LogLevel::INFO); }
void logWarn(const char* format, ...) { ENGINE_LOG_AT(LogLevel::WARN); }
void logError(const char* format, ...) { ENGINE_LOG_AT(LogLevel::ERROR); }

#undef ENGINE_LOG_AT

std::string quoted(std::string_view value) {
  if (value.size() <= kMaxQuotedBytes) return "\"" + std::string(value) + "\"";
  std::size_t cut = kMaxQuotedBytes;
  while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
  return "\"" + std::string(value.substr(0, cut)) + "...\" (" + std::to_string(value.size()) + " bytes)";
}

// The newline keeps the two parts of the key apart, so "a" with "bc" differs from "ab" with "c".
void logNotFound(const char* what, const std::string& name) {
  static std::set<std::string> reported;
  if (reported.insert(std::string(what) + '\n' + name).second) logWarn("%s not found: %s", what, name.c_str());
}

}  // namespace engine
