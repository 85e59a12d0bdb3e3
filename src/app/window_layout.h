#pragma once
// The main scene's layout is drawn for a 614 x 1024 point window. In a window of another size,
// WindowLayout moves its nodes to where they belong there: the pages stay a 614-point column
// in the middle, the header spans the width, what sits at the top stays at the top edge, what sits
// at the bottom at the bottom edge, the background and the settings sheet fill the height. Nodes
// that lie off the layout's area (pages waiting to slide in) stay off the window's. The timeline's
// key frames go through the same map, so pages slide in and out as they do at the design size.
#include <map>

#include "engine/base/types.h"
#include "engine/scene/node.h"
#include "engine/ui/timeline.h"

class WindowLayout {
 public:
  // The layout's own size: the window size at which nothing moves.
  static constexpr float kLayoutWidth = 614, kLayoutHeight = 1024;

  WindowLayout(engine::Node* root, engine::Timeline* timeline);
  // Places every node for a window of `size` points (at least the layout's size).
  void layOut(engine::Size size);

  // Across: in the column, in a header that spans the window (its own width follows), at the right
  // edge of such a header, or where it is (inside a parent that moves). Along: at the top, at the
  // bottom, centred, or stretched to the window's height.
  enum class Across { Column, Span, RightOfSpan, Keep };
  enum class Along { Top, Bottom, Centre, Fill };

  // Where a position `v` of the layout goes in a window of `size`.
  static float mapAcross(Across rule, float v, engine::Size size);
  static float mapAlong(Along rule, float v, engine::Size size);

 private:
  struct Placed {
    Across across;
    Along along;
    engine::Vec2 position;  // in the layout
    engine::Size contentSize;
  };
  std::map<engine::Node*, Placed> nodes_;
  engine::Node* background_ = nullptr;
  engine::Size backgroundSize_;
  engine::Timeline* timeline_;
  engine::Size size_{kLayoutWidth, kLayoutHeight};
};
