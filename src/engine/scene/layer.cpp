#include "engine/scene/layer.h"

#include "engine/scene/backdrop.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_context.h"

namespace engine {

Scene* Scene::create() {
  auto* scene = new Scene();
  scene->setContentSize(SceneContext::get().designSize);
  scene->autorelease();
  return scene;
}

// Backdrops leave with their nodes, which may outlive the scene's own part.
Scene::~Scene() {
  for (Backdrop* backdrop : backdrops_) backdrop->scene_ = nullptr;
}

void Scene::designSizeChanged(Size size) {
  setContentSize(size);
  for (Node* child : getChildren())
    if (auto* layer = dynamic_cast<Layer*>(child)) layer->onDesignSizeChanged(size);
}

void Scene::visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
  Backdrop* showing = nullptr;
  int shown = 0;
  for (Backdrop* backdrop : backdrops_) {
    if (!backdrop->isEffectivelyVisible()) continue;
    showing = backdrop;
    ++shown;
  }
  // A backdrop not drawn in a frame starts afresh when it shows again; with two or more showing
  // (one over the other), the scene is drawn directly.
  for (Backdrop* backdrop : backdrops_)
    if (backdrop != showing || shown > 1) backdrop->release();
  if (visible_ && shown == 1) {
    showing->drawScene(*this, renderer, parentToWorld, parentOpacity);
  } else {
    Node::visit(renderer, parentToWorld, parentOpacity);
  }
}

// --- Layer ---------------------------------------------------------------------------------

Layer::Layer() { contentSize_ = SceneContext::get().designSize; }

Layer::~Layer() {
  unregisterTouch();
  unregisterKeys();
}

Layer* Layer::create() {
  auto* layer = new Layer();
  layer->init();
  layer->autorelease();
  return layer;
}

void Layer::setTouchEnabled(bool enabled) {
  if (enabled == touchEnabled_) return;
  touchEnabled_ = enabled;
  if (!running_) return;  // registered on entering the scene
  if (enabled)
    registerTouch();
  else
    unregisterTouch();
}

bool Layer::isTouchEnabled() const { return touchEnabled_; }

void Layer::setSwallowsTouches(bool swallow) {
  swallow_ = swallow;
  if (touchListener_) touchListener_->swallowTouches = swallow;
}

void Layer::setTouchPriority(int fixedPriority) {
  hasFixedPriority_ = true;
  fixedPriority_ = fixedPriority;
  if (touchListener_) {  // registered: move it to its new place
    unregisterTouch();
    registerTouch();
  }
}

void Layer::setKeyboardEnabled(bool enabled) {
  if (enabled == keyboardEnabled_) return;
  keyboardEnabled_ = enabled;
  if (!running_) return;
  if (enabled)
    registerKeys();
  else
    unregisterKeys();
}

void Layer::registerTouch() {
  if (touchListener_) return;
  touchListener_ = TouchListener::create();
  touchListener_->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
  touchListener_->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
  touchListener_->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
  touchListener_->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
  touchListener_->onContextMenu = [this](Touch* t) { return onContextMenu(t); };
  touchListener_->onScroll = [this](Vec2 location, float dy) { return onScroll(location, dy); };
  touchListener_->swallowTouches = swallow_;
  EventDispatcher* dispatcher = &SceneContext::get().dispatcher;
  if (hasFixedPriority_)
    dispatcher->addListenerWithFixedPriority(touchListener_.get(), fixedPriority_, this);
  else
    dispatcher->addListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void Layer::unregisterTouch() {
  if (!touchListener_) return;
  // The dispatcher may still hold the listener for a touch in progress: it must not call back.
  touchListener_->onTouchBegan = nullptr;
  touchListener_->onTouchMoved = nullptr;
  touchListener_->onTouchEnded = nullptr;
  touchListener_->onTouchCancelled = nullptr;
  touchListener_->onContextMenu = nullptr;
  touchListener_->onScroll = nullptr;
  SceneContext::get().dispatcher.removeListener(touchListener_.get());
  touchListener_.reset();
}

void Layer::registerKeys() {
  if (keyListener_) return;
  keyListener_ = KeyListener::create();
  keyListener_->onKeyReleased = [this](KeyCode key) { onKeyReleased(key); };
  keyListener_->onKeyPressed = [this](KeyCode key) { onKeyPressed(key); };
  keyListener_->onTextInput = [this](const std::string& text) { onTextInput(text); };
  SceneContext::get().dispatcher.addKeyListener(keyListener_.get(), this);
}

void Layer::unregisterKeys() {
  if (!keyListener_) return;
  keyListener_->onKeyReleased = nullptr;
  keyListener_->onKeyPressed = nullptr;
  keyListener_->onTextInput = nullptr;
  SceneContext::get().dispatcher.removeListener(keyListener_.get());
  keyListener_.reset();
}

void Layer::onEnter() {
  Node::onEnter();
  if (touchEnabled_) registerTouch();
  if (keyboardEnabled_) registerKeys();
}

void Layer::onExit() {
  unregisterTouch();
  unregisterKeys();
  Node::onExit();
}

// --- ColorLayer ----------------------------------------------------------------------------

ColorLayer* ColorLayer::create(const Color4B& color) {
  Size win = SceneContext::get().designSize;
  return create(color, win.width, win.height);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
  auto* layer = new ColorLayer();
  layer->setColor(Color3B{color.r, color.g, color.b});
  layer->setOpacity(color.a);
  layer->setContentSize(Size(width, height));
  layer->autorelease();
  return layer;
}

void ColorLayer::draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) {
  r.fillRect(nodeToWorld, Rect(0, 0, contentSize_.width, contentSize_.height),
             Color4B{color_.r, color_.g, color_.b, opacity});
}

// --- ClippingRectNode ----------------------------------------------------------------------

ClippingRectNode* ClippingRectNode::create(const Rect& clip) {
  auto* node = new ClippingRectNode();
  node->clip_ = clip;
  node->setContentSize(clip.size);
  node->autorelease();
  return node;
}

void ClippingRectNode::visit(Renderer& r, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
  if (!visible_) return;
  // The clip is the world bounding box of the rectangle, within any enclosing clip.
  r.pushClip(getNodeToParentTransform().concat(parentToWorld).applyToRect(clip_));
  Node::visit(r, parentToWorld, parentOpacity);
  r.popClip();
}

}  // namespace engine
