// The layout's vertical list widget: items stacked from the top, clipped to the list, dragged
// by touch with a short glide after release.
#include "engine/ui/list_view.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/scene/renderer.h"
#include "engine/scene/scene_context.h"

namespace engine::ui {

namespace {
// Fraction of the glide speed left after one second.
constexpr float kGlideDecayPerSecond = 0.02f;
constexpr float kGlideStopSpeed = 5;  // points per second
}  // namespace

ListView* ListView::create() {
  auto* list = new ListView();
  list->anchor_ = Vec2(0, 0);
  list->inner_ = Node::create();
  list->addChild(list->inner_);
  list->touchEnabled_ = true;
  list->autorelease();
  return list;
}

void ListView::pushBackCustomItem(Widget* item) {
  assert(item);
  inner_->addChild(item);
  items_.push_back(item);
  requestDoLayout();
}

Widget* ListView::getItem(std::size_t index) const { return index < items_.size() ? items_[index] : nullptr; }

void ListView::requestDoLayout() {
  layoutPending_ = true;
  scheduleUpdate();
}

float ListView::maxScroll() const { return std::max(0.f, inner_->getContentSize().height - contentSize_.height); }

void ListView::setScrollOffset(float offset) {
  scrollY_ = std::clamp(offset, 0.f, maxScroll());
  inner_->setPosition(0, contentSize_.height - inner_->getContentSize().height + scrollY_);
}

void ListView::jumpToTop() {
  velocity_ = 0;
  setScrollOffset(0);
}

// Each item's bounding box goes below the previous one, centred across the list.
void ListView::doLayout() {
  layoutPending_ = false;
  float total = 0;
  for (Widget* item : items_) {
    item->adaptSizeToContent();
    total += item->getBoundingBox().size.height;
  }
  float height = std::max(total, contentSize_.height);
  inner_->setContentSize(Size(contentSize_.width, height));
  float top = height;
  for (Widget* item : items_) {
    Rect box = item->getBoundingBox();
    Vec2 shift(contentSize_.width / 2 - box.midX(), top - box.maxY());
    item->setPosition(item->getPosition() + shift);
    top -= box.size.height;
  }
  setScrollOffset(scrollY_);
}

void ListView::visit(Renderer& r, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
  if (!visible_) return;
  if (layoutPending_) doLayout();
  AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
  r.pushClip(toWorld.applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height)));
  Widget::visit(r, parentToWorld, parentOpacity);
  r.popClip();
}

void ListView::onEnter() {
  Widget::onEnter();
  if (layoutPending_ || velocity_ != 0) scheduleUpdate();
}

void ListView::onExit() {
  unscheduleUpdate();
  dragging_ = false;
  velocity_ = 0;
  Widget::onExit();
}

// Scheduled only while a layout is pending or the list glides, so that a list at rest leaves
// the frame nothing to do.
void ListView::update(float dt) {
  if (layoutPending_) doLayout();
  if (!dragging_ && velocity_ != 0) {
    setScrollOffset(scrollY_ + velocity_ * dt);
    velocity_ *= std::pow(kGlideDecayPerSecond, dt);
    bool atEdge = scrollY_ <= 0 || scrollY_ >= maxScroll();
    if (std::fabs(velocity_) < kGlideStopSpeed || atEdge) velocity_ = 0;
  }
  if (dragging_ || velocity_ == 0) unscheduleUpdate();
}

bool ListView::onTouchBegan(Touch* touch) {
  if (!Widget::onTouchBegan(touch)) return false;
  dragging_ = true;
  velocity_ = 0;
  return true;
}

void ListView::onTouchMoved(Touch* touch) {
  // The drag in the list's own coordinates, so a scaled list follows the finger.
  float dy = convertToNodeSpace(touch->location).y - convertToNodeSpace(touch->previousLocation).y;
  setScrollOffset(scrollY_ + dy);
  float dt = static_cast<float>(SceneContext::get().frameInterval);
  velocity_ = dt > 0 ? dy / dt : 0;
  Widget::onTouchMoved(touch);
}

// Within the same bounds as a drag, and like a drag measured in the list's own coordinates.
bool ListView::onScroll(Vec2 location, float dy) {
  if (!enabled_ || !hitTest(location)) return false;
  velocity_ = 0;
  setScrollOffset(scrollY_ + convertToNodeSpace(location + Vec2(0, dy)).y - convertToNodeSpace(location).y);
  return true;
}

void ListView::onTouchEnded(Touch* touch, bool cancelled) {
  dragging_ = false;
  if (velocity_ != 0) scheduleUpdate();
  Widget::onTouchEnded(touch, cancelled);
}

}  // namespace engine::ui
