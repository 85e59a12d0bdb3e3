#include "engine/scene/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/scene/scene_context.h"

namespace engine {

namespace {
// Insertion counter: ties in z-order are drawn in the order children were added.
unsigned gNextArrival = 0;

// Sets a property that shows, and counts the change when there is one.
template <class T>
void change(T& property, const T& value) {
  if (property == value) return;
  property = value;
  SceneContext::noteShownChange();
}

Node* findDescendant(const Node* root, const std::string& name) {
  for (Node* child : root->getChildren()) {
    if (child->getName() == name) return child;
    if (Node* found = findDescendant(child, name)) return found;
  }
  return nullptr;
}
}  // namespace

Node* Node::create() {
  auto* node = new Node();
  node->init();
  node->autorelease();
  return node;
}

Node::Node() = default;

Node::~Node() {
  // Nothing may keep a pointer to a dead node: timers, actions and listeners go first.
  SceneContext& context = SceneContext::get();
  context.scheduler.unscheduleAllForNode(this);
  context.actions.removeAllActionsFromTarget(this);
  context.actions.forgetNode(this);
  context.scheduler.forgetNode(this);
  context.dispatcher.removeListenersForNode(this);
  for (RefPtr<Node>& child : children_) {
    child->parent_ = nullptr;
    child.reset();
  }
  children_.clear();
}

// --- hierarchy -----------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child->z_, child->tag_); }
void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child->tag_); }

void Node::addChild(Node* child, int localZOrder, int tag) {
  assert(child && child != this);
  assert(!child->parent_ && "a node can have only one parent");
  child->parent_ = this;
  child->z_ = localZOrder;
  child->tag_ = tag;
  child->orderOfArrival_ = ++gNextArrival;
  children_.push_back(child);
  childrenDirty_ = true;
  SceneContext::noteShownChange();
  if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanupChild) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return;
  RefPtr<Node> removed = std::move(*it);  // alive until it has left
  children_.erase(it);
  SceneContext::noteShownChange();
  if (child->running_) child->onExit();
  if (cleanupChild) child->cleanup();
  child->parent_ = nullptr;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanupNode) {
  if (parent_) parent_->removeChild(this, cleanupNode);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanupChildren) {
  std::vector<RefPtr<Node>> old;
  old.swap(children_);
  if (!old.empty()) SceneContext::noteShownChange();
  for (RefPtr<Node>& child : old) {
    if (child->running_) child->onExit();
    if (cleanupChildren) child->cleanup();
    child->parent_ = nullptr;
    child.reset();
  }
}

void Node::sortChildrenIfNeeded() const {
  if (!childrenDirty_) return;
  std::sort(children_.begin(), children_.end(), [](const RefPtr<Node>& x, const RefPtr<Node>& y) {
    return x->z_ != y->z_ ? x->z_ < y->z_ : x->orderOfArrival_ < y->orderOfArrival_;
  });
  childrenDirty_ = false;
}

std::vector<Node*> Node::getChildren() const {
  sortChildrenIfNeeded();
  std::vector<Node*> children;
  children.reserve(children_.size());
  for (const RefPtr<Node>& child : children_) children.push_back(child.get());
  return children;
}

Node* Node::getChildByTag(int tag) const {
  for (Node* child : getChildren())
    if (child->tag_ == tag) return child;
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : getChildren())
    if (child->name_ == name) return child;
  return nullptr;
}

Node* Node::findByPath(const std::string& path) const {
  const Node* current = this;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(start, slash - start);
    if (!part.empty()) {
      current = findDescendant(current, part);
      if (!current) return nullptr;
    }
    start = slash + 1;
  }
  return current == this ? nullptr : const_cast<Node*>(current);
}

void Node::setLocalZOrder(int z) {
  if (z_ == z) return;
  z_ = z;
  SceneContext::noteShownChange();
  if (parent_) parent_->childrenDirty_ = true;
}

void Node::setUserObject(Ref* object) { userObject_ = object; }

// --- geometry ------------------------------------------------------------------------------

void Node::setPosition(const Vec2& p) { change(position_, p); }
void Node::setAnchorPoint(const Vec2& a) { change(anchor_, a); }
void Node::setContentSize(const Size& s) { change(contentSize_, s); }
void Node::setScale(float s) { setScale(s, s); }
void Node::setScale(float sx, float sy) {
  change(scaleX_, sx);
  change(scaleY_, sy);
}
void Node::setScaleX(float sx) { change(scaleX_, sx); }
void Node::setScaleY(float sy) { change(scaleY_, sy); }
void Node::setRotation(float degreesClockwise) { change(rotation_, degreesClockwise); }

AffineTransform Node::getNodeToParentTransform() const {
  // Scale and rotate about the anchor point, then put the anchor at the position.
  // With y up, a clockwise turn by r maps (x, y) to (x cos r + y sin r, -x sin r + y cos r).
  float radians = rotation_ * std::numbers::pi_v<float> / 180;
  float cs = std::cos(radians), sn = std::sin(radians);
  AffineTransform t;
  t.a = scaleX_ * cs;
  t.b = -scaleX_ * sn;
  t.c = scaleY_ * sn;
  t.d = scaleY_ * cs;
  Vec2 anchorPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
  t.tx = position_.x - (t.a * anchorPoints.x + t.c * anchorPoints.y);
  t.ty = position_.y - (t.b * anchorPoints.x + t.d * anchorPoints.y);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& world) const { return getWorldToNodeTransform().apply(world); }
Vec2 Node::convertToWorldSpace(const Vec2& local) const { return getNodeToWorldTransform().apply(local); }

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- appearance ----------------------------------------------------------------------------

void Node::setVisible(bool v) { change(visible_, v); }
void Node::setColor(const Color3B& c) { change(color_, c); }
void Node::setOpacity(uint8_t o) { change(opacity_, o); }

bool Node::isEffectivelyVisible() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

uint8_t Node::getDisplayedOpacity() const {
  unsigned parentOpacity = parent_ ? parent_->getDisplayedOpacity() : 255;
  return static_cast<uint8_t>(opacity_ * parentOpacity / 255);
}

// --- actions and timers --------------------------------------------------------------------

Action* Node::runAction(Action* action) {
  SceneContext::get().actions.addAction(action, this);
  return action;
}

void Node::stopAllActions() { SceneContext::get().actions.removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { SceneContext::get().actions.removeAction(action); }

std::size_t Node::getNumberOfRunningActions() const { return SceneContext::get().actions.numberOfRunningActions(this); }

void Node::scheduleUpdate() { SceneContext::get().scheduler.scheduleUpdate(this); }
void Node::unscheduleUpdate() { SceneContext::get().scheduler.unscheduleUpdate(this); }
bool Node::isUpdateScheduled() const { return SceneContext::get().scheduler.isUpdateScheduled(this); }

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval) {
  SceneContext::get().scheduler.schedule(this, key, interval, std::move(callback));
}
void Node::unschedule(const std::string& key) { SceneContext::get().scheduler.unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return SceneContext::get().scheduler.isScheduled(this, key); }
void Node::unscheduleAll() { SceneContext::get().scheduler.unscheduleAllForNode(this); }

// --- lifecycle -----------------------------------------------------------------------------

void Node::onEnter() {
  running_ = true;
  // A child's onEnter may add or remove siblings; walk a retained snapshot.
  sortChildrenIfNeeded();
  std::vector<RefPtr<Node>> snapshot = children_;
  for (auto& child : snapshot)
    if (child->parent_ == this && !child->running_) child->onEnter();
}

void Node::onExit() {
  sortChildrenIfNeeded();
  std::vector<RefPtr<Node>> snapshot = children_;
  for (auto& child : snapshot)
    if (child->parent_ == this && child->running_) child->onExit();
  running_ = false;
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAll();
  std::vector<RefPtr<Node>> snapshot = children_;
  for (auto& child : snapshot) child->cleanup();
}

// --- drawing -------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
  if (!visible_) return;
  AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
  drawSubtree(renderer, toWorld, static_cast<uint8_t>(opacity_ * parentOpacity / 255));
}

void Node::drawSubtree(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayed) {
  // Opacity multiplies down the tree: nothing under a fully transparent node shows.
  if (displayed == 0) return;
  sortChildrenIfNeeded();
  std::size_t i = 0;
  for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(renderer, toWorld, displayed);
  draw(renderer, toWorld, displayed);
  for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, displayed);
}

}  // namespace engine
