// Touch handling shared by the layout's widgets.
#include "engine/ui/widget.h"

#include "engine/base/log.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene_context.h"
#include "engine/ui/list_view.h"

namespace engine::ui {

namespace {

// True when `world` lies inside every clipping ancestor of `node` (clipping nodes and lists).
bool insideEnclosingClips(const Node* node, const Vec2& world) {
  for (const Node* p = node->getParent(); p; p = p->getParent()) {
    if (auto* clip = dynamic_cast<const ClippingRectNode*>(p)) {
      if (!clip->getClippingRegion().containsPoint(clip->convertToNodeSpace(world))) return false;
    } else if (auto* list = dynamic_cast<const ListView*>(p)) {
      const Size& s = list->getContentSize();
      if (!Rect(0, 0, s.width, s.height).containsPoint(list->convertToNodeSpace(world))) return false;
    }
  }
  return true;
}

}  // namespace

SpriteFrame* widgetImageFrame(const std::string& name, TextureResType type) {
  if (name.empty()) return nullptr;
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  if (SpriteFrame* frame = frames->getSpriteFrameByName(name)) return frame;
  if (type == TextureResType::LOCAL) {
    if (Texture* texture = TextureCache::getInstance()->addImage(name)) {
      SpriteFrame* frame = SpriteFrame::createWhole(texture);
      frame->name = name;
      frames->addSpriteFrame(frame, name);
      return frame;
    }
  }
  logNotFound("widget image", name);
  return nullptr;
}

Widget::Widget() { anchor_ = Vec2(0.5f, 0.5f); }

void Widget::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  updateListener();
}

// A widget listens only while it is in the running scene and touch enabled.
void Widget::updateListener() {
  EventDispatcher* dispatcher = &SceneContext::get().dispatcher;
  bool wanted = touchEnabled_ && running_;
  if (wanted && !listener_) {
    listener_ = TouchListener::create();
    listener_->swallowTouches = true;
    listener_->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t) { onTouchEnded(t, false); };
    listener_->onTouchCancelled = [this](Touch* t) { onTouchEnded(t, true); };
    listener_->onScroll = [this](Vec2 location, float dy) { return onScroll(location, dy); };
    dispatcher->addListenerWithSceneGraphPriority(listener_.get(), this);
  } else if (!wanted && listener_) {
    dispatcher->removeListener(listener_.get());
    listener_.reset();
  }
}

void Widget::onEnter() {
  Node::onEnter();
  updateListener();
}

void Widget::onExit() {
  Node::onExit();
  if (pressed_) {
    pressed_ = false;
    onPressStateChanged(false);
  }
  updateListener();
}

bool Widget::hitTest(const Vec2& world) const {
  if (!isEffectivelyVisible()) return false;
  Vec2 local = convertToNodeSpace(world);
  if (!Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local)) return false;
  return insideEnclosingClips(this, world);
}

void Widget::report(TouchEventType type) {
  if (!callback_) return;
  // The callback may remove this widget from the scene; keep it alive until it returns.
  RefPtr<Widget> keepAlive(this);
  TouchCallback callback = callback_;
  callback(this, type);
}

bool Widget::onTouchBegan(Touch* touch) {
  if (!enabled_ || !touchEnabled_ || !hitTest(touch->location)) return false;
  pressed_ = true;
  onPressStateChanged(true);
  report(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch) {
  bool inside = hitTest(touch->location);
  if (inside != pressed_) {
    pressed_ = inside;
    onPressStateChanged(inside);
  }
  report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, bool cancelled) {
  bool inside = !cancelled && hitTest(touch->location);
  if (pressed_) {
    pressed_ = false;
    onPressStateChanged(false);
  }
  report(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

}  // namespace engine::ui
