#pragma once
// The scene graph's base node: transform, hierarchy, visibility, colour, opacity, z-order, tags,
// a user object, actions and timers.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/types.h"

namespace engine {

class Action;
class Renderer;

class Node : public Ref {
 public:
  static Node* create();
  Node();
  ~Node() override;
  virtual bool init() { return true; }

  // Kind reported by scene dumps ("node", "sprite", "label", "layer", "button", ...).
  virtual const char* kind() const { return "node"; }

  // --- hierarchy -------------------------------------------------------------------------
  // Adding retains the child; removing releases it. `cleanup` stops the child's actions and timers.
  void addChild(Node* child);
  void addChild(Node* child, int localZOrder);
  void addChild(Node* child, int localZOrder, int tag);
  void removeChild(Node* child, bool cleanup = true);
  void removeFromParent();
  void removeFromParentAndCleanup(bool cleanup);
  void removeAllChildren();
  void removeAllChildrenWithCleanup(bool cleanup);
  Node* getParent() const { return parent_; }
  // A snapshot of the children in drawing order (z-order, then insertion order).
  std::vector<Node*> getChildren() const;
  std::size_t getChildrenCount() const { return children_.size(); }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;  // direct children only
  // Finds a descendant by a name path "A/B/C": A is searched depth-first below this node,
  // then B among A's children (depth-first), and so on. Null when absent.
  Node* findByPath(const std::string& path) const;

  void setName(const std::string& n) { name_ = n; }
  const std::string& getName() const { return name_; }
  void setTag(int t) { tag_ = t; }
  int getTag() const { return tag_; }
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return z_; }

  // Retained while attached.
  void setUserObject(Ref* object);
  Ref* getUserObject() const { return userObject_.get(); }

  // --- geometry --------------------------------------------------------------------------
  virtual void setPosition(const Vec2& p);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  virtual void setAnchorPoint(const Vec2& a);
  const Vec2& getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(const Size& s);
  const Size& getContentSize() const { return contentSize_; }
  virtual void setScale(float s);
  void setScale(float sx, float sy);
  void setScaleX(float sx);
  void setScaleY(float sy);
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  void setRotation(float degreesClockwise);
  float getRotation() const { return rotation_; }

  // Rectangle of the content in the parent's coordinates.
  Rect getBoundingBox() const;
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& world) const;
  Vec2 convertToWorldSpace(const Vec2& local) const;

  // --- appearance ------------------------------------------------------------------------
  virtual void setVisible(bool v);
  bool isVisible() const { return visible_; }
  // Visible itself and every ancestor visible.
  bool isEffectivelyVisible() const;
  virtual void setColor(const Color3B& c);
  const Color3B& getColor() const { return color_; }
  // 0..255; a node's displayed opacity is its own times its parent's displayed opacity / 255.
  virtual void setOpacity(uint8_t o);
  uint8_t getOpacity() const { return opacity_; }
  uint8_t getDisplayedOpacity() const;

  // --- actions and timers ----------------------------------------------------------------
  Action* runAction(Action* action);  // retains the action until it is done or stopped
  void stopAllActions();
  void stopAction(Action* action);
  std::size_t getNumberOfRunningActions() const;

  // Per-frame update(dt) while scheduled.
  void scheduleUpdate();
  void unscheduleUpdate();
  bool isUpdateScheduled() const;
  virtual void update(float dt) {}
  // Member timer under a key: called every `interval` seconds (0 = every frame) until unscheduled.
  void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAll();

  // --- lifecycle -------------------------------------------------------------------------
  // Called when the node joins or leaves the running scene (recursively).
  virtual void onEnter();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops actions and timers of this node and its children.
  virtual void cleanup();

  // --- drawing ---------------------------------------------------------------------------
  // Visits children with negative z first, then draws itself, then the others.
  virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity);
  // What visit does once the node is placed: its children and its own content, z-order kept;
  // nothing at a displayed opacity of 0.
  void drawSubtree(Renderer& renderer, const AffineTransform& toWorld, uint8_t displayedOpacity);
  // Draws this node's own content with the given node-to-world transform.
  virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld, uint8_t displayedOpacity) {}

 protected:
  void sortChildrenIfNeeded() const;

  Node* parent_ = nullptr;
  mutable std::vector<RefPtr<Node>> children_;
  mutable bool childrenDirty_ = false;
  std::string name_;
  int tag_ = -1;
  int z_ = 0;
  unsigned orderOfArrival_ = 0;
  RefPtr<Ref> userObject_;
  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool visible_ = true;
  Color3B color_;
  uint8_t opacity_ = 255;
  bool running_ = false;
};

}  // namespace engine
