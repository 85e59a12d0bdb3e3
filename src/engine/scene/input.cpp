#include "engine/scene/input.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_context.h"

namespace engine {

namespace {

const char* kLongPressTimer = "engine.longPress";
// The secondary button's touch, apart from the primary button's and a finger's.
constexpr int kSecondaryTouch = -2;

// Numbers the effectively visible nodes of the running scene in the order they are drawn.
// Hidden subtrees are left out, so their listeners find no place in the order.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, int>& order) {
  if (!node->isVisible()) return;
  const auto& children = node->getChildren();
  std::size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawingOrder(children[i], order);
  order.emplace(node, static_cast<int>(order.size()));
  for (; i < children.size(); ++i) numberInDrawingOrder(children[i], order);
}

}  // namespace

TouchListener* TouchListener::create() {
  auto* listener = new TouchListener();
  listener->autorelease();
  return listener;
}

KeyListener* KeyListener::create() {
  auto* listener = new KeyListener();
  listener->autorelease();
  return listener;
}

void EventDispatcher::addListenerWithSceneGraphPriority(TouchListener* l, Node* node) {
  assert(l && node);
  touchListeners_.push_back({l, node, 0, false});
}

void EventDispatcher::addListenerWithFixedPriority(TouchListener* l, int priority, Node* node) {
  assert(l);
  touchListeners_.push_back({l, node, priority, true});
}

void EventDispatcher::addKeyListener(KeyListener* l, Node* node) {
  assert(l);
  keyListeners_.push_back({l, node});
}

void EventDispatcher::removeListener(TouchListener* l) {
  std::erase_if(touchListeners_, [l](const TouchEntry& e) { return e.listener.get() == l; });
  std::erase_if(claimed_, [l](const RefPtr<TouchListener>& c) { return c.get() == l; });
}

void EventDispatcher::removeListener(KeyListener* l) {
  std::erase_if(keyListeners_, [l](const KeyEntry& e) { return e.listener.get() == l; });
}

void EventDispatcher::removeListenersForNode(Node* node) {
  std::vector<TouchListener*> gone;
  for (const auto& e : touchListeners_)
    if (e.node == node) gone.push_back(e.listener.get());
  for (TouchListener* l : gone) removeListener(l);
  std::erase_if(keyListeners_, [node](const KeyEntry& e) { return e.node == node; });
}

bool EventDispatcher::isRegistered(const TouchListener* l) const {
  return std::any_of(touchListeners_.begin(), touchListeners_.end(),
                     [l](const TouchEntry& e) { return e.listener.get() == l; });
}

std::vector<RefPtr<TouchListener>> EventDispatcher::listenersInDispatchOrder() const {
  std::unordered_map<const Node*, int> order;
  if (Scene* scene = SceneContext::get().runningScene) numberInDrawingOrder(scene, order);

  std::vector<const TouchEntry*> fixed, sceneGraph;
  for (const auto& e : touchListeners_) {
    if (!e.listener->enabled) continue;
    if (e.node && (!e.node->isRunning() || !order.contains(e.node))) continue;
    (e.fixed ? fixed : sceneGraph).push_back(&e);
  }
  std::stable_sort(fixed.begin(), fixed.end(),
                   [](const TouchEntry* x, const TouchEntry* y) { return x->priority < y->priority; });
  // Topmost first: the node drawn last gets the touch first.
  std::stable_sort(sceneGraph.begin(), sceneGraph.end(), [&order](const TouchEntry* x, const TouchEntry* y) {
    return order.at(x->node) > order.at(y->node);
  });

  std::vector<RefPtr<TouchListener>> result;
  for (const TouchEntry* e : fixed) result.push_back(e->listener);
  for (const TouchEntry* e : sceneGraph) result.push_back(e->listener);
  return result;
}

bool EventDispatcher::takeInputArrived() { return std::exchange(inputArrived_, false); }

void EventDispatcher::touchBegan(int id, Vec2 location) {
  inputArrived_ = true;
  if (touchActive_) {
    // One touch at a time: others are ignored until it ends. The same id beginning again means
    // its end was lost on the way; cancel it rather than ignore every touch from now on.
    if (id != current_.id) return;
    touchCancelled(id, current_.location);
  }
  current_ = Touch{id, location, location, location};
  touchActive_ = true;
  claimed_.clear();
  // Listeners may add or remove listeners (or nodes) from their callbacks: walk a snapshot and
  // skip whoever was removed meanwhile.
  for (const auto& listener : listenersInDispatchOrder()) {
    if (!isRegistered(listener.get()) || !listener->enabled || !listener->onTouchBegan) continue;
    if (!listener->onTouchBegan(&current_)) continue;
    if (!isRegistered(listener.get())) continue;
    claimed_.push_back(listener);
    if (listener->swallowTouches) break;
  }
  if (claimed_.empty()) {
    touchActive_ = false;
  } else {
    armLongPress();
  }
}

void EventDispatcher::armLongPress() {
  disarmLongPress();
  Node* scene = SceneContext::get().runningScene;
  if (!scene) return;
  longPressClock_ = scene;
  SceneContext::get().scheduler.schedule(scene, kLongPressTimer, kLongPressSeconds, [this](float) {
    disarmLongPress();
    if (touchActive_) offerContextMenu();
  });
}

void EventDispatcher::disarmLongPress() {
  if (!longPressClock_) return;
  SceneContext::get().scheduler.unschedule(std::exchange(longPressClock_, nullptr), kLongPressTimer);
}

bool EventDispatcher::offerContextMenu() {
  const std::vector<RefPtr<TouchListener>> receivers = claimed_;
  for (const auto& listener : receivers) {
    if (!isRegistered(listener.get()) || !listener->enabled || !listener->onContextMenu) continue;
    if (!listener->onContextMenu(&current_)) continue;
    // Taken: the touch is over. Whoever else held it lets go, as of a touch cut short.
    touchActive_ = false;
    claimed_.clear();
    disarmLongPress();
    for (const auto& other : receivers) {
      if (other != listener && isRegistered(other.get()) && other->onTouchCancelled) other->onTouchCancelled(&current_);
    }
    return true;
  }
  return false;
}

void EventDispatcher::secondaryButtonPressed(Vec2 location) {
  inputArrived_ = true;
  if (touchActive_) return;  // one touch at a time: the primary button is down
  touchBegan(kSecondaryTouch, location);
  if (!touchActive_) return;  // nobody takes a touch there
  disarmLongPress();
  if (!offerContextMenu()) touchCancelled(kSecondaryTouch, location);
}

void EventDispatcher::deliver(int id, Vec2 location, Phase phase) {
  inputArrived_ = true;
  if (!touchActive_ || id != current_.id) return;
  current_.previousLocation = current_.location;
  current_.location = location;
  std::vector<RefPtr<TouchListener>> receivers = claimed_;
  if (phase != Phase::MOVED) {
    touchActive_ = false;
    claimed_.clear();
    disarmLongPress();
  } else if (std::hypot(location.x - current_.startLocation.x, location.y - current_.startLocation.y) > kTouchSlop) {
    disarmLongPress();  // a drag, not a long press
  }
  for (const auto& listener : receivers) {
    if (!isRegistered(listener.get())) continue;
    const auto& callback = phase == Phase::MOVED   ? listener->onTouchMoved
                           : phase == Phase::ENDED ? listener->onTouchEnded
                                                   : listener->onTouchCancelled;
    if (callback) callback(&current_);
  }
}

void EventDispatcher::touchMoved(int id, Vec2 location) { deliver(id, location, Phase::MOVED); }
void EventDispatcher::touchEnded(int id, Vec2 location) { deliver(id, location, Phase::ENDED); }
void EventDispatcher::touchCancelled(int id, Vec2 location) { deliver(id, location, Phase::CANCELLED); }

void EventDispatcher::keyReleased(KeyCode key, KeyModifiers modifiers) {
  modifiers_ = modifiers;
  deliverToKeyListeners([key](KeyListener& l) {
    if (l.onKeyReleased) l.onKeyReleased(key);
  });
  modifiers_ = {};
}

void EventDispatcher::keyPressed(KeyCode key, KeyModifiers modifiers) {
  modifiers_ = modifiers;
  deliverToKeyListeners([key](KeyListener& l) {
    if (l.onKeyPressed) l.onKeyPressed(key);
  });
  modifiers_ = {};
}

void EventDispatcher::textInput(const std::string& utf8) {
  deliverToKeyListeners([&utf8](KeyListener& l) {
    if (l.onTextInput) l.onTextInput(utf8);
  });
}

void EventDispatcher::deliverToKeyListeners(const std::function<void(KeyListener&)>& deliver) {
  inputArrived_ = true;
  std::vector<RefPtr<KeyListener>> snapshot;
  for (const auto& e : keyListeners_)
    if (!e.node || e.node->isRunning()) snapshot.push_back(e.listener);
  for (const auto& listener : snapshot) {
    bool stillThere = std::any_of(keyListeners_.begin(), keyListeners_.end(),
                                  [&](const KeyEntry& e) { return e.listener == listener; });
    if (stillThere && listener->enabled) deliver(*listener);
  }
}

void EventDispatcher::scrolled(Vec2 location, float dy) {
  inputArrived_ = true;
  for (const auto& listener : listenersInDispatchOrder()) {
    if (!isRegistered(listener.get()) || !listener->enabled || !listener->onScroll) continue;
    if (listener->onScroll(location, dy)) return;
  }
}

}  // namespace engine
