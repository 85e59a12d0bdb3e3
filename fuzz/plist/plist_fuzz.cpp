// Any bytes as a property list: the reader either refuses them (a null value) or returns a tree
// whose every value converts to string, number, map and array without surprises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/plist.h"

namespace {

// The reader refuses documents nested deeper than this.
constexpr int kMaxDepth = 64;

void walk(const engine::Value& value, int depth) {
  if (depth > kMaxDepth) std::abort();
  (void)value.asString();
  (void)value.asInt();
  (void)value.asDouble();
  (void)value.asBool();
  const engine::ValueMap& map = value.asValueMap();
  const engine::ValueVector& vector = value.asValueVector();
  // A value that is not a dict (array) reads as an empty one.
  if (!value.isMap() && !map.empty()) std::abort();
  if (!value.isVector() && !vector.empty()) std::abort();
  for (const auto& [key, item] : map) walk(item, depth + 1);
  for (const engine::Value& item : vector) walk(item, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Every refusal logs a line; printing them would only slow the search down.
  static const bool quiet = (engine::setLogSink([](engine::LogLevel, const char*, void*) {}, nullptr), true);
  (void)quiet;
  const engine::Value value = engine::parsePropertyList(std::string(reinterpret_cast<const char*>(data), size));
  walk(value, 0);
  return 0;
}
