#pragma once
// Finds a page's nodes in the scene's layout by name path. The layout ships with the app, so a
// node it lacks is a build fault: the finder gathers every path it missed, for one line.
#include <functional>
#include <string>
#include <type_traits>

#include "engine/scene/node.h"
#include "engine/ui/button.h"

class LayoutNodes {
 public:
  explicit LayoutNodes(engine::Node& root) : root_(root) {}

  // The node at `path` if it is a T, else null (and the path is noted as missing).
  template <class T>
  T* find(const char* path) {
    T* found = dynamic_cast<T*>(root_.findByPath(path));
    if (!found) missing_ += (missing_.empty() ? "" : ", ") + std::string(path);
    return found;
  }
  // The button at `path`, which calls `onTap` at the end of each tap.
  engine::ui::Button* button(const char* path, std::function<void()> onTap);

  // The paths not found, comma-separated; empty when every node was found.
  const std::string& missing() const { return missing_; }

 private:
  engine::Node& root_;
  std::string missing_;
};
