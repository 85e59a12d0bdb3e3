#pragma once
// Base of the layout's widgets: touch handling shared by all of them.
#include <functional>
#include <string>

#include "engine/scene/input.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_context.h"
#include "engine/scene/sprite.h"

namespace engine {

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

namespace ui {

// Base of the layout's widgets.
class Widget : public Node {
 public:
  const char* kind() const override { return "widget"; }
  // A widget that takes touches claims one that begins inside it (effectively visible, enabled,
  // touch enabled, inside every enclosing clip) and reports began / moved / ended or cancelled.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setEnabled(bool enabled) {
    if (enabled != enabled_) SceneContext::noteShownChange();  // a button shows its disabled frame
    enabled_ = enabled;
  }
  bool isEnabled() const { return enabled_; }
  using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
  void addTouchEventListener(TouchCallback cb) { callback_ = std::move(cb); }
  // Hit test in world coordinates against the content rectangle; false while the widget is not
  // effectively visible or the point lies outside an enclosing clip (clipping node or list).
  virtual bool hitTest(const Vec2& world) const;
  bool isPressed() const { return pressed_; }
  // Makes the content size follow the content again (text widgets after their label changed).
  virtual void adaptSizeToContent() {}
  void onEnter() override;
  void onExit() override;

 protected:
  Widget();
  virtual void onPressStateChanged(bool pressed) {}
  // Touch handling; the defaults press, track and release the widget and report to the callback.
  virtual bool onTouchBegan(Touch* touch);
  virtual void onTouchMoved(Touch* touch);
  virtual void onTouchEnded(Touch* touch, bool cancelled);
  // The wheel or the touchpad over the widget; true when it scrolled.
  virtual bool onScroll(Vec2 location, float dy) { return false; }
  void report(TouchEventType type);
  void updateListener();
  TouchCallback callback_;
  RefPtr<TouchListener> listener_;
  bool touchEnabled_ = false, enabled_ = true, pressed_ = false;
};

enum class TextureResType { LOCAL, PLIST };

// The frame for a widget image: from the frame cache, or for LOCAL a whole image file, which is
// then registered in the frame cache under its file name. Null (with a log line) when missing.
SpriteFrame* widgetImageFrame(const std::string& name, TextureResType type);

}  // namespace ui
}  // namespace engine
