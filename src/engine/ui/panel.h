#pragma once
// A layout container widget.
#include "engine/ui/widget.h"

namespace engine::ui {

// A plain container widget (layout kind "panel"), optionally with a background colour.
class Panel : public Widget {
 public:
  static Panel* create();
  const char* kind() const override { return "panel"; }
  void setBackgroundColor(const Color4B& c) {
    if (hasBackground_ && background_ == c) return;
    SceneContext::noteShownChange();
    background_ = c;
    hasBackground_ = true;
  }
  void draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) override;

 private:
  Color4B background_;
  bool hasBackground_ = false;
};

}  // namespace engine::ui
