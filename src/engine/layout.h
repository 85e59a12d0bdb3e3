#pragma once
// Scene layout files: a JSON node tree with widgets, and a timeline of named animations.
// The format is documented in src/engine/README.md.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/sprite.h"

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
  void setEnabled(bool enabled) { enabled_ = enabled; }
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
  void report(TouchEventType type);
  void updateListener();
  TouchCallback callback_;
  RefPtr<TouchListener> listener_;
  bool touchEnabled_ = false, enabled_ = true, pressed_ = false;
};

enum class TextureResType { LOCAL, PLIST };

// Button with normal / pressed / disabled sprite frames; ended is reported only when the touch
// ends inside it (otherwise cancelled).
class Button : public Widget {
 public:
  static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                        TextureResType type = TextureResType::PLIST);
  const char* kind() const override { return "button"; }
  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    TextureResType type = TextureResType::PLIST);
  void loadTextureNormal(const std::string& frame, TextureResType type = TextureResType::PLIST);
  const std::string& getNormalFrameName() const { return normalFrame_; }
  // The frame of the current state: disabled, pressed or normal (a state without a frame shows normal).
  const std::string& getCurrentFrameName() const;
  // Optional caption drawn in the middle (layout "title"), in a bitmap font ("titleFont").
  void setTitleText(const std::string& text);
  const std::string& getTitleText() const { return title_; }
  void setTitleFontName(const std::string& fntFile);
  void setTitleColor(const Color3B& c);
  BitmapLabel* getTitleRenderer() const { return titleLabel_; }
  void setContentSize(const Size& s) override;
  void draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) override;

 protected:
  std::string normalFrame_, pressedFrame_, disabledFrame_;
  TextureResType type_ = TextureResType::PLIST;
  RefPtr<Scale9Sprite> face_;  // current frame, stretched to the content size when the layout sizes it
  std::string title_, titleFont_;
  Color3B titleColor_;
  BitmapLabel* titleLabel_ = nullptr;  // child, made once text and font are both known
};

// Text in a bitmap font; the label underneath is reachable for line width and alignment.
class TextBMFont : public Widget {
 public:
  static TextBMFont* create(const std::string& text, const std::string& fntFile);
  const char* kind() const override { return "text"; }
  void setString(const std::string& text);
  const std::string& getString() const;
  BitmapLabel* getVirtualRenderer() const { return label_; }
  // The colour tints the text.
  void setColor(const Color3B& c) override;
  void adaptSizeToContent() override;
  void visit(Renderer& r, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;

 private:
  BitmapLabel* label_ = nullptr;  // child
};

class ImageView : public Widget {
 public:
  static ImageView* create(const std::string& frame, TextureResType type = TextureResType::PLIST);
  const char* kind() const override { return "image"; }
  void loadTexture(const std::string& frame, TextureResType type = TextureResType::PLIST);
  // Nine-slice stretching to the content size (layout "scale9": true).
  void setScale9Enabled(bool enabled);
  const std::string& getFrameName() const;
  void draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) override;

 private:
  void applyInsets();
  RefPtr<Scale9Sprite> image_;
  bool scale9_ = false;
};

// A plain container widget (layout kind "panel"), optionally with a background colour.
class Panel : public Widget {
 public:
  static Panel* create();
  const char* kind() const override { return "panel"; }
  void setBackgroundColor(const Color4B& c) { background_ = c; hasBackground_ = true; }
  void draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) override;

 private:
  Color4B background_;
  bool hasBackground_ = false;
};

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

 protected:
  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch, bool cancelled) override;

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

}  // namespace ui

// Named animations of a layout: key frames per node path of position, scale, rotation, opacity
// and visibility. Runs as an action on the layout's root; plays one animation at a time, once.
class Timeline : public Action {
 public:
  static Timeline* create();
  bool hasAnimation(const std::string& name) const;
  std::vector<std::string> getAnimationNames() const;
  // Starts the named animation from its first frame (false when unknown).
  bool play(const std::string& name, bool loop = false);
  bool isPlaying() const { return playing_; }
  void pause() { playing_ = false; }
  // Called once when the playing animation reaches its last frame.
  void setLastFrameCallFunc(std::function<void()> fn) { lastFrame_ = std::move(fn); }
  const std::string& currentAnimation() const { return current_; }

  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override { return false; }
  bool isActive() const override { return playing_; }

  // Track properties: "x", "y", "scale", "scaleX", "scaleY", "rotation", "opacity" (linear
  // between key frames) and "visible" (a step: value >= 0.5 shows the node). Times in seconds.
  struct Key { float time; float value; };
  struct Track { std::string path; std::string property; std::vector<Key> keys; Node* node = nullptr; };
  struct Animation { float duration = 0; std::vector<Track> tracks; };
  std::map<std::string, Animation> animations;

 private:
  void resolveTracks(Animation& a);
  void apply(Animation& a, float t);
  std::function<void()> lastFrame_;
  std::string current_;
  float time_ = 0;
  bool playing_ = false, loop_ = false;
};

// Loads "<name>.json" through the search paths. On bad input: null root and a log line.
struct Layout {
  RefPtr<Node> root;
  RefPtr<Timeline> timeline;
};
Layout loadLayout(const std::string& name);
// The same from the text of a layout file; nameForLogs says which file in the log lines.
Layout parseLayout(const std::string& text, const std::string& nameForLogs);

}  // namespace engine
