#pragma once
// Touch and key dispatch. Touches are delivered one at a time; the first listener whose began
// callback claims a touch receives its moves and end. A swallowing listener that claims a touch
// hides it from the listeners after it. A touch held still, or the secondary button, asks its
// claimers for a context menu.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/types.h"

namespace engine {

class Node;

struct Touch {
  int id = 0;
  Vec2 location;          // current, world (design) coordinates
  Vec2 previousLocation;  // at the previous event of this touch
  Vec2 startLocation;     // where it began
  Vec2 getLocation() const { return location; }
  Vec2 getPreviousLocation() const { return previousLocation; }
  Vec2 getDelta() const { return location - previousLocation; }
};

class TouchListener : public Ref {
 public:
  static TouchListener* create();
  std::function<bool(Touch*)> onTouchBegan;  // return true to claim
  std::function<void(Touch*)> onTouchMoved;
  std::function<void(Touch*)> onTouchEnded;
  std::function<void(Touch*)> onTouchCancelled;
  // A long press (the touch held within kTouchSlop of where it began for kLongPressSeconds) or
  // the secondary button, at the touch's location: the menu of what lies there is asked for.
  // Offered to the touch's claimers in order; one that returns true takes it: the touch ends
  // there for it, the other claimers have it cancelled, and its later moves and end go nowhere.
  std::function<bool(Touch*)> onContextMenu;
  // The wheel or the touchpad over the listener's node: `dy` points, positive towards the end
  // of the content. Return true when it scrolled something; the next listener gets it otherwise.
  std::function<bool(Vec2 location, float dy)> onScroll;
  bool swallowTouches = false;
  bool enabled = true;
};

// A touch that stays within this many points of where it began is held still: a tap when it
// ends, a long press when it lasts kLongPressSeconds.
inline constexpr float kTouchSlop = 20;
inline constexpr float kLongPressSeconds = 0.5f;

enum class KeyCode {
  BACK,  // the platform's own back key
  ESCAPE,
  BACKSPACE,
  ENTER,
  SPACE,
  LEFT,
  RIGHT,
  UP,
  DOWN,
  PAGE_UP,
  PAGE_DOWN,
  HOME,
  END,
  TAB,
  F1,
  F3,
  F10,
  MENU,  // the menu (context menu) key
  // Letters, for shortcuts such as Ctrl+F (what a key types arrives as text input instead).
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  // The keyboard's media keys.
  MEDIA_PLAY_PAUSE,
  MEDIA_STOP,
  MEDIA_NEXT,
  MEDIA_PREVIOUS,
  OTHER
};

// Escape, Backspace and the platform's back key: each is the back key where nothing (a text
// field) takes it for itself.
inline bool isBackKey(KeyCode key) {
  return key == KeyCode::BACK || key == KeyCode::ESCAPE || key == KeyCode::BACKSPACE;
}

// The modifier keys held with a key.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

class KeyListener : public Ref {
 public:
  static KeyListener* create();
  std::function<void(KeyCode)> onKeyReleased;
  // Each press, and again while the key is held.
  std::function<void(KeyCode)> onKeyPressed;
  // Text typed (UTF-8), for text fields: a character, or what an input method composed.
  std::function<void(const std::string&)> onTextInput;
  bool enabled = true;
};

class EventDispatcher {
 public:
  // Scene-graph priority: ordered by the node's place in the drawing order, topmost first;
  // a listener whose node (or an ancestor) is invisible or not in the running scene gets nothing.
  void addListenerWithSceneGraphPriority(TouchListener* l, Node* node);
  // Fixed priority: lower values first; all fixed listeners come before scene-graph ones.
  // With a node, the listener gets nothing while that node is hidden or not in the running scene.
  void addListenerWithFixedPriority(TouchListener* l, int priority, Node* node = nullptr);
  void addKeyListener(KeyListener* l, Node* node);
  void removeListener(TouchListener* l);
  void removeListener(KeyListener* l);
  void removeListenersForNode(Node* node);

  // Input from the platform or a script; locations in world coordinates. While a touch is in
  // progress, a touch with another id is ignored.
  void touchBegan(int id, Vec2 location);
  void touchMoved(int id, Vec2 location);
  void touchEnded(int id, Vec2 location);
  void touchCancelled(int id, Vec2 location);
  // The secondary (right) mouse button pressed: a touch there that its claimers are asked to take
  // as a context menu, then cancelled. Ignored while a touch is in progress.
  void secondaryButtonPressed(Vec2 location);
  void keyReleased(KeyCode key, KeyModifiers modifiers = {});
  void keyPressed(KeyCode key, KeyModifiers modifiers = {});
  void textInput(const std::string& utf8);
  // The modifiers held with the key being delivered (for a listener that tells Tab from
  // Shift+Tab, F from Ctrl+F).
  KeyModifiers modifiers() const { return modifiers_; }
  // The wheel or the touchpad at a point: offered to the touch listeners in touch order.
  void scrolled(Vec2 location, float dy);
  // True when input arrived since the last call (the frame then has something to draw).
  bool takeInputArrived();

 private:
  enum class Phase { MOVED, ENDED, CANCELLED };
  struct TouchEntry {
    RefPtr<TouchListener> listener;
    Node* node;
    int priority;
    bool fixed;
  };
  std::vector<RefPtr<TouchListener>> listenersInDispatchOrder() const;
  bool isRegistered(const TouchListener* l) const;
  // To every enabled key listener whose node is in the running scene, in the order they came.
  void deliverToKeyListeners(const std::function<void(KeyListener&)>& deliver);
  void deliver(int id, Vec2 location, Phase phase);
  // A long press falls due kLongPressSeconds after the touch began, on the scheduler's clock, as
  // long as the touch is held still.
  void armLongPress();
  void disarmLongPress();
  // The touch's claimers asked for a context menu; true when one took it (the touch is over).
  bool offerContextMenu();
  struct KeyEntry {
    RefPtr<KeyListener> listener;
    Node* node;
  };
  std::vector<TouchEntry> touchListeners_;
  std::vector<KeyEntry> keyListeners_;
  // The touch in progress (one at a time) and who claimed it.
  bool touchActive_ = false;
  Touch current_;
  std::vector<RefPtr<TouchListener>> claimed_;
  // The node the long press timer is scheduled on (the running scene), while one is armed. Only
  // this timer carries its key, so a node that died meanwhile is told apart by the scheduler.
  Node* longPressClock_ = nullptr;
  bool inputArrived_ = false;
  KeyModifiers modifiers_;
};

}  // namespace engine
