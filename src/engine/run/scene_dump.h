#pragma once
// The scene graph as JSON, for scripts ("dump FILE.json") and tests: nested objects with "name",
// "kind", "bounds" [x, y, w, h] in design coordinates, "visible" (effective), "color" [r, g, b],
// "opacity", "text" (labels, text widgets, button titles), "frame" (sprite frame shown) and
// "children" in drawing order.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/types.h"

namespace engine {

class Node;

nlohmann::json dumpSceneGraph(const Node* root);
// Writes the dump of `root` to a file, creating missing parent folders; false on failure.
bool writeSceneDump(const Node* root, const std::string& path);

// Design-coordinate rectangle covered by a node's content.
Rect worldBounds(const Node* node);

}  // namespace engine
