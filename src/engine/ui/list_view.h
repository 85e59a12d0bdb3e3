#pragma once
// A layout list widget that scrolls its items.
#include <cstddef>
#include <vector>

#include "engine/ui/widget.h"

namespace engine::ui {

// Vertical scrolling list of widget items inside its content rectangle (clipped); the user drags it.
class ListView : public Widget {
 public:
  static ListView* create();
  const char* kind() const override { return "list"; }
  void pushBackCustomItem(Widget* item);
  Widget* getItem(std::size_t index) const;
  std::size_t getItemCount() const { return items_.size(); }
  // Re-stacks the items from the top after their sizes changed (e.g. new text).
  void requestDoLayout();
  void visit(Renderer& r, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;
  void update(float dt) override;
  void onEnter() override;
  void onExit() override;
  // How far the items are scrolled up from the top (0 shows the first item at the top).
  float getScrollOffset() const { return scrollY_; }
  void setScrollOffset(float offset);
  // Stops a glide and shows the first item at the top.
  void jumpToTop();

 protected:
  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch, bool cancelled) override;
  bool onScroll(Vec2 location, float dy) override;

 private:
  void doLayout();
  float maxScroll() const;
  float velocity_ = 0;  // points per second after a drag, slowing down
  bool dragging_ = false;
  std::vector<Widget*> items_;  // children of inner_
  Node* inner_ = nullptr;       // moves when scrolled
  bool layoutPending_ = true;
  float scrollY_ = 0;
};

}  // namespace engine::ui
