#include "app/layout_nodes.h"

#include <utility>

using namespace engine;

ui::Button* LayoutNodes::button(const char* path, std::function<void()> onTap) {
  ui::Button* found = find<ui::Button>(path);
  if (found) {
    found->addTouchEventListener([onTap = std::move(onTap)](Ref*, TouchEventType type) {
      if (type == TouchEventType::ENDED) onTap();
    });
  }
  return found;
}
