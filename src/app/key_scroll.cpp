#include "app/key_scroll.h"

#include <limits>

using namespace engine;

namespace {

// Points that Up and Down scroll.
constexpr float kKeyLine = 40;

// What a scrolling key asks of a list whose screen is `screen` points high: a distance, or
// (Home, End) one of its ends.
struct KeyScroll {
  float dy = 0;
  int end = 0;  // -1 the start, 1 the end
  bool any() const { return dy != 0 || end != 0; }
};

KeyScroll keyScroll(KeyCode key, float screen) {
  switch (key) {
    case KeyCode::UP: return {-kKeyLine};
    case KeyCode::DOWN: return {kKeyLine};
    case KeyCode::PAGE_UP: return {-screen};
    case KeyCode::PAGE_DOWN:
    case KeyCode::SPACE: return {screen};
    case KeyCode::HOME: return {0, -1};
    case KeyCode::END: return {0, 1};
    default: return {};
  }
}

}  // namespace

bool scrollByKey(ui::ListView& list, KeyCode key) {
  const KeyScroll want = keyScroll(key, list.getContentSize().height);
  // The list keeps its offset within its bounds, so an end is any offset past it.
  if (want.end != 0) list.setScrollOffset(want.end < 0 ? 0 : std::numeric_limits<float>::max());
  if (want.dy != 0) list.setScrollOffset(list.getScrollOffset() + want.dy);
  return want.any();
}

bool scrollByKey(QVX_ListView& list, KeyCode key) {
  const KeyScroll want = keyScroll(key, list.getClippingRegion().size.height);
  if (want.end < 0) list.scrollToPosition({0, 0});
  if (want.end > 0) list.scrollToPosition({std::numeric_limits<int>::max(), 0});
  if (want.dy != 0) list.scrollBy(want.dy);
  return want.any();
}
