#pragma once
// Scenes, layers that receive touches and keys, colour layers and rectangular clipping.
#include <string>
#include <vector>

#include "engine/scene/input.h"
#include "engine/scene/node.h"

namespace engine {

class Backdrop;

class Scene : public Node {
 public:
  static Scene* create();
  ~Scene() override;
  const char* kind() const override { return "scene"; }
  // With one backdrop showing, the part under it comes from its picture (see Backdrop).
  void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;
  // The window's size in points changed: the scene takes it and tells its layers.
  void designSizeChanged(Size size);

 private:
  friend class Backdrop;
  std::vector<Backdrop*> backdrops_;  // those in the scene, registered by themselves
};

// A full-window node that can take touches (one at a time) and keys.
class Layer : public Node {
 public:
  static Layer* create();
  Layer();
  ~Layer() override;
  const char* kind() const override { return "layer"; }

  // Touches: a listener at scene-graph priority (nodes drawn later get the touch first), or at
  // a fixed priority when one is set (lower numbers first, before all scene-graph listeners).
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const;
  void setSwallowsTouches(bool swallow);
  void setTouchPriority(int fixedPriority);

  virtual bool onTouchBegan(Touch* touch) { return false; }  // true claims the touch
  virtual void onTouchMoved(Touch* touch) {}
  virtual void onTouchEnded(Touch* touch) {}
  virtual void onTouchCancelled(Touch* touch) { onTouchEnded(touch); }
  // A long press or the secondary button on a touch the layer claimed: true when it opened a
  // menu for it (see TouchListener::onContextMenu).
  virtual bool onContextMenu(Touch* touch) { return false; }
  // The wheel or the touchpad while touches are enabled (see TouchListener::onScroll).
  virtual bool onScroll(Vec2 location, float dy) { return false; }

  // The window's size in points changed (a layout that follows the window); a layer takes the
  // new size, and one that lays out its content to it does so here.
  virtual void onDesignSizeChanged(Size size) { setContentSize(size); }

  void setKeyboardEnabled(bool enabled);
  virtual void onKeyReleased(KeyCode key) {}
  virtual void onKeyPressed(KeyCode key) {}
  // Text typed while the keyboard is enabled (UTF-8), for text fields.
  virtual void onTextInput(const std::string& text) {}

  void onEnter() override;
  void onExit() override;

 private:
  void registerTouch();
  void unregisterTouch();
  void registerKeys();
  void unregisterKeys();
  RefPtr<TouchListener> touchListener_;
  RefPtr<KeyListener> keyListener_;
  bool touchEnabled_ = false, keyboardEnabled_ = false, swallow_ = false;
  bool hasFixedPriority_ = false;
  int fixedPriority_ = 0;
};

class ColorLayer : public Layer {
 public:
  static ColorLayer* create(const Color4B& color);  // window-sized
  static ColorLayer* create(const Color4B& color, float width, float height);
  const char* kind() const override { return "colorlayer"; }
  void draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) override;
};

// Clips its children to a rectangle given in its own coordinates.
class ClippingRectNode : public Node {
 public:
  static ClippingRectNode* create(const Rect& clip);
  const char* kind() const override { return "clip"; }
  void setClippingRegion(const Rect& clip) { clip_ = clip; }
  const Rect& getClippingRegion() const { return clip_; }
  void visit(Renderer& r, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;

 private:
  Rect clip_;
};

}  // namespace engine
