// Container widgets with an optional background.
#include "engine/ui/panel.h"

#include "engine/scene/renderer.h"

namespace engine::ui {

// Fills the content rectangle with a background colour once one is set; otherwise it paints
// nothing itself.
Panel* Panel::create() {
  auto* panel = new Panel();
  panel->anchor_ = Vec2(0, 0);
  panel->autorelease();
  return panel;
}

void Panel::draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) {
  if (!hasBackground_) return;
  Color4B c = background_;
  // Worked out in int: alpha 128 at opacity 128 gives 64.
  c.a = static_cast<uint8_t>(c.a * opacity / 255);
  r.fillRect(nodeToWorld, Rect(0, 0, contentSize_.width, contentSize_.height), c);
}

}  // namespace engine::ui
