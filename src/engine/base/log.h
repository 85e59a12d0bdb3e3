#pragma once
// printf-style log. Debug lines are hidden unless verbose; info, warnings and errors always show
// (on standard error). The user and password of any URL in a line are written as "***".
#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { DEBUG = 0, INFO = 1, WARN = 2, ERROR = 3 };

void setLogLevel(LogLevel minimum);  // default INFO; --verbose sets DEBUG
LogLevel getLogLevel();

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));  // debug level
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The warning "<what> not found: <name>", given once per name and process: many callers may ask
// for the same missing frame, font or file, and one line says it.
void logNotFound(const char* what, const std::string& name);

// A stored or received value for a log line: in double quotes, cut after kMaxQuotedBytes (at a
// character's start) with its whole size given, "abc..." (1048576 bytes), so that an odd value of
// any size makes a line of a few hundred bytes.
constexpr std::size_t kMaxQuotedBytes = 200;
std::string quoted(std::string_view value);

// Tests can capture lines (level, text) instead of printing them; pass null to stop. A sink sees
// every line, debug ones included, whatever the level.
using LogSink = void (*)(LogLevel, const char* line, void* user);
void setLogSink(LogSink sink, void* user);

}  // namespace engine
