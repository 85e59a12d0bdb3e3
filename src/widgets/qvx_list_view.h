#pragma once
// A vertical scrolling list of items of varying height inside a clipped rectangle. It asks a data
// source only for the items that reach into its area, keeps items that scroll out of sight for
// reuse, scrolls with the finger, keeps moving with decaying inertia after a swipe, springs back
// at either end and reports taps to a delegate.
//
// Coordinates are the list's own, y upward. An item's position is its top-left corner and its
// content lies below it; items are stacked without gaps.
#include <vector>

#include "engine/scene/actions.h"
#include "engine/scene/label_truetype.h"
#include "engine/scene/layer.h"

class QVX_ListView;

class QVX_ListViewItem : public engine::Node {
 public:
  const char* kind() const override { return "listitem"; }
  virtual float getWidth() { return width; }
  virtual float getHeight() { return height; }
  // Lays the item out for its current data and width.
  virtual void invalidate() {}
  // Hit test of a world point against the item's content, as placed by verticalAnchor.
  virtual bool isClicked(const engine::Vec2& point);
  // Called when the list takes the item off screen, to wait for reuse: it may let go of what it
  // draws with, since it is bound and laid out again before it shows.
  virtual void removeFromListView() {}
  virtual void startZooming() {}
  virtual void zooming() {}
  virtual void endZooming() {}

  int index = -1;
  bool added = false;  // a child of a list's clipping node, for good
  float width = 0;
  float height = 0;
  int verticalAnchor = 0;  // 0: content below the origin, 1: above, 2: centred on it
};

class QVX_ListViewDataSource {
 public:
  virtual ~QVX_ListViewDataSource() = default;
  virtual int numberOfItems(QVX_ListView* list) { return 0; }
  // Expected to take list->getReuseNode() first and make a new item only when there is none.
  virtual QVX_ListViewItem* itemForIndex(QVX_ListView* list, unsigned int index) { return nullptr; }
};

class QVX_ListViewDelegate {
 public:
  virtual ~QVX_ListViewDelegate() = default;
  virtual void listItemClicked(QVX_ListView* list, QVX_ListViewItem* item) {}
  virtual void listItemClickedWithPoint(QVX_ListView* list, QVX_ListViewItem* item, engine::Vec2 point) {}
  // A long press or the secondary button on an item, at a world point: true when the delegate
  // opened a menu for it.
  virtual bool listItemMenuAsked(QVX_ListView* list, QVX_ListViewItem* item, engine::Vec2 point) { return false; }
  virtual void firstItemIndex(QVX_ListView* list, int index) {}
  virtual void listViewStartZoom(QVX_ListView* list) {}
  virtual void listViewZoom(QVX_ListView* list, float scale) {}
  virtual void listViewEndZoom(QVX_ListView* list) {}
};

class QVX_ListView : public engine::Layer {
 public:
  static QVX_ListView* create();
  QVX_ListView();
  ~QVX_ListView() override;
  const char* kind() const override { return "listview"; }

  void update(float dt) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  // A touch cut short taps nothing: the list only springs back into its range.
  void onTouchCancelled(engine::Touch* touch) override;
  // A long press or the secondary button on an item asks the delegate for its menu.
  bool onContextMenu(engine::Touch* touch) override;
  // The wheel or the touchpad over the area scrolls the list (scrollBy).
  bool onScroll(engine::Vec2 location, float dy) override;

  virtual void updateContent();
  virtual void firstCreate();
  virtual void updateScroll(float dt);
  virtual void endModifier();
  virtual void followFirstItem();
  virtual void followLastItem();
  virtual bool move(float dx, float dy);
  virtual void invalidate();
  virtual bool checkOutOfRange(float dx, float dy);
  virtual bool isItemOutOfSight(QVX_ListViewItem* item);
  virtual bool isTouchInArea(const engine::Vec2& point);
  virtual void setDelegate(QVX_ListViewDelegate* d) { delegate = d; }
  virtual void setDataSource(QVX_ListViewDataSource* s) { dataSource = s; }
  virtual void jumpToIndex(int index);
  virtual void bounceBack();
  virtual float getVisibleNodeHeight();
  virtual void performScroll(int direction, float speed);
  virtual void recreateListViewData();

  // Where the list stands: the first item that reaches into the area, and how far its top lies
  // above the area's top edge. Restoring jumps there; the list's own range then applies. An
  // index past the last item stands at the very end: the last item's bottom at the bottom edge.
  struct ScrollPosition {
    int index = 0;
    float offset = 0;
  };
  ScrollPosition getScrollPosition() const;
  void scrollToPosition(ScrollPosition position);
  // Scrolls by dy points (positive: towards the end) as the wheel, the touchpad and the keys
  // do: gliding over a few frames in steps small enough that items come in one at a time, with
  // the same range and bounce as a drag.
  void scrollBy(float dy);

  // The list's area. Changed on a filled list, the items stay in place and the area is covered
  // again, with a bounce from a gap at either end.
  void setClippingRegion(const engine::Rect& rect);
  const engine::Rect& getClippingRegion() const { return clipRect; }
  QVX_ListViewItem* getReuseNode();

  // Read access for the owner and for tests.
  const std::vector<engine::RefPtr<QVX_ListViewItem>>& getActiveItems() const { return activeItems; }
  const std::vector<engine::RefPtr<QVX_ListViewItem>>& getReuseItems() const { return reuseItems; }
  bool isInertia() const { return inertia; }
  bool isBouncing() const { return bouncing; }
  float getSpeed() const { return speed; }
  int getFollowMode() const { return followMode; }
  engine::TrueTypeLabel* getEmptyLabel() const { return emptyLabel; }

 protected:
  // Calls itemForIndex and gives the item its width, layout, index and parent.
  QVX_ListViewItem* takeItem(int index);
  void adopt(QVX_ListViewItem* item, int index);
  void retire(QVX_ListViewItem* item);
  void stopInertia();
  // Ends a glide and a bounce at once, leaving the items where they are.
  void stopMotion();
  // Hides every item on screen and puts it away for reuse (before a jump or a rebuild).
  void putAwayActiveItems();
  // Re-chains the items to the one a bounce moves (the first or the last, by followMode).
  void followBouncingItem();
  int itemCount();
  // Brings in items at either end until the area is covered or the data has no more.
  void coverArea();
  // After a jump near the end, moves the items down until the last one's bottom is on the bottom
  // edge, as far as the data above allows.
  void standAtTheEnd();
  void glideStep(float dt);

  engine::ClippingRectNode* clipNode = nullptr;
  float speed = 0;
  int direction = 1;
  bool inertia = false;
  bool bouncing = false;
  int startIndex = 0;
  long long touchStartTime = 0;
  engine::Vec2 touchStart;
  std::vector<engine::RefPtr<QVX_ListViewItem>> activeItems;
  std::vector<engine::RefPtr<QVX_ListViewItem>> reuseItems;
  engine::Rect clipRect{0, 0, 300, 300};
  engine::TrueTypeLabel* emptyLabel = nullptr;
  int followMode = 1;
  engine::RefPtr<engine::Action> bounceAction;  // the running bounce, while bouncing
  bool touchBeganInside = false;
  float glideLeft = 0;                           // of a scrollBy still to go
  QVX_ListViewDataSource* dataSource = nullptr;  // not owned
  QVX_ListViewDelegate* delegate = nullptr;      // not owned
};
