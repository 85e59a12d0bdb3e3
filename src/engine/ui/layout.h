#pragma once
// Scene layout files: a JSON node tree with widgets, and a timeline of named animations.
// The format is documented in src/engine/README.md.
#include <string>

#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "engine/ui/timeline.h"

namespace engine {

// Loads "<name>.json" through the search paths. On bad input: null root and a log line.
struct Layout {
  RefPtr<Node> root;
  RefPtr<Timeline> timeline;
};
Layout loadLayout(const std::string& name);
// The same from the text of a layout file; nameForLogs says which file in the log lines.
Layout parseLayout(const std::string& text, const std::string& nameForLogs);

}  // namespace engine
