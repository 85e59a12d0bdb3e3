#include "widgets/qvx_list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/run/director.h"
#include "engine/scene/actions.h"

using namespace engine;

namespace {

const char* kScrollTimer = "updateScroll";
const char* kGlideTimer = "glide";
// A move goes in steps no longer than this, each judged against the list's range and followed by
// covering the area, so that a long move cannot jump past the data's end.
constexpr float kMaxStep = 40;
// Seconds in which a glide covers about two thirds of what is left of it.
constexpr float kGlideTimeConstant = 0.06f;

// Milliseconds of the run loop's clock (virtual in headless runs, so scripted swipes repeat exactly).
long long nowMilliseconds() {
  const double seconds = Director::getInstance()->getTotalTime();
  const long long whole = static_cast<long long>(seconds);
  const long long micros = static_cast<long long>((seconds - whole) * 1e6 + 0.5);
  return whole * 1000 + micros / 1000;
}

float bottomOf(QVX_ListViewItem* item) { return item->getPositionY() - item->getHeight(); }

}  // namespace

// --- items -------------------------------------------------------------------------------

bool QVX_ListViewItem::isClicked(const Vec2& point) {
  Vec2 local = convertToNodeSpace(point);
  if (verticalAnchor == 2) {
    local.y += getHeight() / 2;
  } else if (verticalAnchor != 1) {
    local.y = -local.y;
  }
  return Rect(0, 0, width, height).containsPoint(local);
}

// --- list ----------------------------------------------------------------------------------

QVX_ListView* QVX_ListView::create() {
  auto* list = new QVX_ListView();
  list->autorelease();
  return list;
}

QVX_ListView::QVX_ListView() {
  setSwallowsTouches(false);
  setTouchEnabled(true);
  clipNode = ClippingRectNode::create(clipRect);
  addChild(clipNode);
  emptyLabel = TrueTypeLabel::create("--- empty ---", "Arial", 20, Size(0, 0), TextHAlignment::CENTER);
  emptyLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
  emptyLabel->setVisible(false);
  clipNode->addChild(emptyLabel);
}

QVX_ListView::~QVX_ListView() { removeAllChildren(); }

void QVX_ListView::setClippingRegion(const Rect& rect) {
  clipRect = rect;
  clipNode->setClippingRegion(rect);
  // A filled list keeps its items where they are, covers the new area and springs back from a
  // gap at either end.
  if (activeItems.empty()) return;
  coverArea();
  bounceBack();
}

QVX_ListViewItem* QVX_ListView::getReuseNode() {
  if (reuseItems.empty()) return nullptr;
  // The item stays alive as a child of the clipping node once the list drops its reference.
  QVX_ListViewItem* item = reuseItems.front().get();
  reuseItems.erase(reuseItems.begin());
  item->setVisible(true);
  return item;
}

QVX_ListViewItem* QVX_ListView::takeItem(int index) {
  QVX_ListViewItem* item = dataSource ? dataSource->itemForIndex(this, static_cast<unsigned>(index)) : nullptr;
  if (!item) logWarn("QVX_ListView: the data source gave no item for index %d", index);
  return item;
}

void QVX_ListView::adopt(QVX_ListViewItem* item, int index) {
  if (!item->added) {
    clipNode->addChild(item);
    item->added = true;
  }
  item->index = index;
}

void QVX_ListView::retire(QVX_ListViewItem* item) {
  RefPtr<QVX_ListViewItem> keep(item);
  item->setVisible(false);
  item->removeFromListView();
  for (auto it = activeItems.begin(); it != activeItems.end(); ++it) {
    if (it->get() == item) {
      activeItems.erase(it);
      break;
    }
  }
  reuseItems.push_back(keep);
}

void QVX_ListView::firstCreate() {
  const int count = dataSource ? dataSource->numberOfItems(this) : 0;
  if (count == 0) {
    emptyLabel->setPosition(clipRect.midX(), clipRect.midY());
    emptyLabel->setVisible(true);
    return;
  }
  emptyLabel->setVisible(false);
  float y = clipRect.maxY();
  const float x = clipRect.minX();
  for (int i = startIndex < 0 ? 0 : startIndex; i < count; ++i) {
    QVX_ListViewItem* item = takeItem(i);
    if (!item) break;
    item->width = clipRect.size.width;
    item->invalidate();
    item->setPosition(x, y);
    adopt(item, i);
    activeItems.emplace_back(item);
    y -= item->getHeight();
    if (y < clipRect.minY()) break;
  }
  if (delegate) delegate->firstItemIndex(this, startIndex);
}

void QVX_ListView::updateContent() {
  if (activeItems.empty()) {
    firstCreate();
    return;
  }
  // Top end: at most one item out and one in.
  if (isItemOutOfSight(activeItems.front().get())) retire(activeItems.front().get());
  if (!activeItems.empty()) {
    QVX_ListViewItem* first = activeItems.front().get();
    if (delegate) delegate->firstItemIndex(this, first->index);
    if (static_cast<double>(first->getPositionY()) <= static_cast<double>(clipRect.maxY()) + 30 &&
        first->index - 1 >= 0) {
      if (QVX_ListViewItem* item = takeItem(first->index - 1)) {
        item->width = clipRect.size.width;
        item->invalidate();
        item->setPosition(first->getPositionX(), first->getPositionY() + item->getHeight());
        adopt(item, first->index - 1);
        activeItems.insert(activeItems.begin(), RefPtr<QVX_ListViewItem>(item));
      }
    }
  }
  // Bottom end.
  if (activeItems.empty()) return;
  if (isItemOutOfSight(activeItems.back().get())) retire(activeItems.back().get());
  if (activeItems.empty()) return;
  QVX_ListViewItem* last = activeItems.back().get();
  const int count = dataSource ? dataSource->numberOfItems(this) : 0;
  if (bottomOf(last) >= clipRect.minY() && last->index + 1 < count) {
    if (QVX_ListViewItem* item = takeItem(last->index + 1)) {
      item->setPosition(last->getPositionX(), bottomOf(last));
      item->width = clipRect.size.width;
      item->invalidate();
      adopt(item, last->index + 1);
      activeItems.emplace_back(item);
    }
  }
}

// The range is that of the data, not of the items that happen to exist: only the data's first item
// may come down past the top edge, and only its last item up past the bottom edge, by 50 points.
bool QVX_ListView::checkOutOfRange(float, float dy) {
  if (activeItems.empty()) return true;
  const QVX_ListViewItem* first = activeItems.front().get();
  QVX_ListViewItem* last = activeItems.back().get();
  if (first->index == 0 && first->getPositionY() + dy < clipRect.maxY() - 50) return true;
  if (last->index + 1 >= itemCount() && bottomOf(last) + dy > clipRect.minY() + 50) return true;
  return false;
}

// A step that the range refuses ends the move there: false, with the steps before it made.
bool QVX_ListView::move(float dx, float dy) {
  if (activeItems.empty()) return true;
  do {
    const float step = std::clamp(dy, -kMaxStep, kMaxStep);
    if (checkOutOfRange(dx, step)) return false;
    QVX_ListViewItem* first = activeItems.front().get();
    first->setPosition(first->getPosition() + Vec2(dx, step));
    followFirstItem();
    dx = 0;
    dy -= step;
  } while (dy != 0);
  return true;
}

int QVX_ListView::itemCount() { return dataSource ? dataSource->numberOfItems(this) : 0; }

void QVX_ListView::coverArea() {
  const int count = itemCount();
  for (int added = 0; added < count && !activeItems.empty(); ++added) {
    QVX_ListViewItem* first = activeItems.front().get();
    QVX_ListViewItem* last = activeItems.back().get();
    const bool gapAtTop = first->getPositionY() < clipRect.maxY() && first->index > 0;
    const bool gapAtBottom = bottomOf(last) > clipRect.minY() && last->index + 1 < count;
    if (!gapAtTop && !gapAtBottom) return;
    updateContent();
  }
}

void QVX_ListView::followFirstItem() {
  for (std::size_t k = 1; k < activeItems.size(); ++k) {
    QVX_ListViewItem* previous = activeItems[k - 1].get();
    activeItems[k]->setPosition(previous->getPositionX(), bottomOf(previous));
  }
  updateContent();
  coverArea();
}

void QVX_ListView::followLastItem() {
  for (std::size_t k = activeItems.size(); k-- > 1;) {
    QVX_ListViewItem* next = activeItems[k].get();
    QVX_ListViewItem* item = activeItems[k - 1].get();
    item->setPosition(next->getPositionX(), next->getPositionY() + item->getHeight());
  }
  updateContent();
  coverArea();
}

bool QVX_ListView::isItemOutOfSight(QVX_ListViewItem* item) {
  if (!item) return true;
  return bottomOf(item) > clipRect.maxY() || item->getPositionY() < clipRect.minY();
}

bool QVX_ListView::isTouchInArea(const Vec2& point) {
  const Vec2 local = convertToNodeSpace(point);
  return local.x > clipRect.minX() && local.x < clipRect.maxX() && local.y > clipRect.minY() &&
         local.y < clipRect.maxY();
}

float QVX_ListView::getVisibleNodeHeight() {
  float total = 0;
  for (auto& item : activeItems) total += item->getHeight();
  return total;
}

// --- touches and motion --------------------------------------------------------------------

bool QVX_ListView::onTouchBegan(Touch* touch) {
  if (inertia) stopInertia();
  if (glideLeft != 0) stopMotion();
  touchStart = touch->getLocation();
  touchStartTime = nowMilliseconds();
  touchBeganInside = isTouchInArea(touchStart);
  return true;
}

void QVX_ListView::onTouchMoved(Touch* touch) {
  if (isTouchInArea(touch->getLocation())) {
    move(0, touch->getLocation().y - touch->getPreviousLocation().y);
  } else if (touchBeganInside) {
    bounceBack();
  }
}

void QVX_ListView::onTouchEnded(Touch* touch) {
  const Vec2 p = touch->getLocation();
  if (!isTouchInArea(p)) return;
  const float d = p.y - touchStart.y;
  const long long elapsed = nowMilliseconds() - touchStartTime;
  if (d > -kTouchSlop && d < kTouchSlop) {
    for (auto& item : activeItems) {
      if (item->isClicked(p)) {
        RefPtr<QVX_ListViewItem> tapped(item);
        if (delegate) {
          delegate->listItemClicked(this, tapped.get());
          delegate->listItemClickedWithPoint(this, tapped.get(), p);
        }
        break;
      }
    }
    if (!activeItems.empty()) bounceBack();
    touchBeganInside = false;
  } else if (elapsed >= 1 && elapsed <= 500) {
    performScroll(d < 0 ? -1 : 1, static_cast<float>(std::fabs(d) / static_cast<double>(elapsed)));
  } else {
    if (!activeItems.empty()) bounceBack();
    touchBeganInside = false;
  }
}

void QVX_ListView::onTouchCancelled(Touch*) {
  if (!activeItems.empty()) bounceBack();
  touchBeganInside = false;
}

bool QVX_ListView::onContextMenu(Touch* touch) {
  const Vec2 p = touch->getLocation();
  if (!delegate || !isTouchInArea(p)) return false;
  for (auto& item : activeItems) {
    if (!item->isClicked(p)) continue;
    RefPtr<QVX_ListViewItem> pressed(item);
    if (!delegate->listItemMenuAsked(this, pressed.get(), p)) return false;
    onTouchCancelled(touch);  // the items moved by the finger's wobble settle
    return true;
  }
  return false;
}

void QVX_ListView::performScroll(int dir, float newSpeed) {
  direction = dir;
  speed = newSpeed;
  inertia = true;
  schedule([this](float dt) { updateScroll(dt); }, kScrollTimer);
}

void QVX_ListView::stopInertia() {
  speed = 0;
  inertia = false;
  unschedule(kScrollTimer);
}

void QVX_ListView::updateScroll(float) {
  if (!inertia) return;
  const float step = direction == -1 ? -speed * 50 : speed * 50;
  if (move(0, step)) {
    speed = static_cast<float>(speed / 1.02);
    if (speed >= 0.01f) return;
  }
  stopInertia();
  bounceBack();
}

void QVX_ListView::bounceBack() {
  if (bouncing || activeItems.empty()) return;
  QVX_ListViewItem* first = activeItems.front().get();
  QVX_ListViewItem* last = activeItems.back().get();
  QVX_ListViewItem* mover = nullptr;
  Vec2 target;
  if (first->getPositionY() < clipRect.maxY()) {
    followMode = 1;
    mover = first;
    target = Vec2(first->getPositionX(), clipRect.maxY());
  } else if (bottomOf(last) > clipRect.minY()) {
    target = Vec2(last->getPositionX(), clipRect.minY() + last->getHeight());
    // All the data shorter than the area: the first item's top goes on the top edge instead.
    if (first->index == 0 && getVisibleNodeHeight() < clipRect.size.height) {
      target.y = last->getPositionY() - (first->getPositionY() - clipRect.maxY());
    }
    followMode = -1;
    mover = last;
  } else {
    return;
  }
  bounceAction = mover->runAction(Sequence::create(
      {EaseBackOut::create(MoveTo::create(0.2f, target)), CallFunc::create([this] { endModifier(); })}));
  bouncing = true;
  scheduleUpdate();
}

void QVX_ListView::update(float) { followBouncingItem(); }

void QVX_ListView::followBouncingItem() {
  if (followMode == 1) {
    followFirstItem();
  } else {
    followLastItem();
  }
}

void QVX_ListView::endModifier() {
  // The bounce's last step ran after this frame's update had re-chained the items, so chain
  // them once more to where the moving item came to rest.
  followBouncingItem();
  bouncing = false;
  bounceAction.reset();
  unscheduleUpdate();
}

void QVX_ListView::stopMotion() {
  if (inertia) stopInertia();
  if (glideLeft != 0) {
    glideLeft = 0;
    unschedule(kGlideTimer);
  }
  if (bouncing) {
    Director::getInstance()->getActionManager()->removeAction(bounceAction.get());
    bounceAction.reset();
    bouncing = false;
    unscheduleUpdate();
  }
}

// --- rebuilding ------------------------------------------------------------------------------

// Items whose height changes (other zoom, a line turned on or off) are laid out again so that the
// first item in the area keeps its top edge: what the reader looks at stays where it was.
void QVX_ListView::invalidate() {
  if (activeItems.empty()) return;
  std::size_t kept = 0;
  while (kept + 1 < activeItems.size() && bottomOf(activeItems[kept].get()) >= clipRect.maxY()) ++kept;
  const float keptTop = activeItems[kept]->getPositionY();
  float y = activeItems.front()->getPositionY();
  for (std::size_t k = 0; k < activeItems.size(); ++k) {
    RefPtr<QVX_ListViewItem> old = activeItems[k];
    // An index the data source gives no item for keeps its old item, laid out again.
    QVX_ListViewItem* item = takeItem(old->index);
    if (!item) item = old.get();
    adopt(item, old->index);
    if (item != old.get()) {
      old->setVisible(false);
      old->removeFromListView();
      activeItems[k] = RefPtr<QVX_ListViewItem>(item);
      reuseItems.push_back(old);
    }
    item->setPosition(clipRect.minX(), y);
    item->width = clipRect.size.width;
    item->invalidate();
    y -= item->getHeight();
  }
  const float shift = keptTop - activeItems[kept]->getPositionY();
  for (auto& item : activeItems) item->setPositionY(item->getPositionY() + shift);
  updateContent();
  coverArea();
  bounceBack();
}

void QVX_ListView::jumpToIndex(int index) {
  // A glide or a bounce in progress belongs to the items being put away.
  stopMotion();
  putAwayActiveItems();
  startIndex = index;
  updateContent();
  standAtTheEnd();
  bounceBack();
}

void QVX_ListView::putAwayActiveItems() {
  for (auto& item : activeItems) {
    item->setVisible(false);
    item->removeFromListView();
    reuseItems.push_back(item);
  }
  activeItems.clear();
}

void QVX_ListView::standAtTheEnd() {
  if (activeItems.empty() || activeItems.front()->index == 0) return;
  QVX_ListViewItem* last = activeItems.back().get();
  const float gap = bottomOf(last) - clipRect.minY();
  if (last->index + 1 >= itemCount() && gap > 0) move(0, -gap);
}

void QVX_ListView::recreateListViewData() {
  stopMotion();
  putAwayActiveItems();
  updateContent();
}

// --- wheel, keys and stored positions ----------------------------------------------------------

QVX_ListView::ScrollPosition QVX_ListView::getScrollPosition() const {
  for (const auto& item : activeItems) {
    if (bottomOf(item.get()) < clipRect.maxY()) {
      return {item->index, std::max(0.f, item->getPositionY() - clipRect.maxY())};
    }
  }
  return {};
}

void QVX_ListView::scrollToPosition(ScrollPosition position) {
  const int count = dataSource ? dataSource->numberOfItems(this) : 0;
  jumpToIndex(std::clamp(position.index, 0, std::max(0, count - 1)));
  stopMotion();
  if (position.index >= count && !activeItems.empty()) {
    // Past the last item: its bottom at the bottom edge, however tall it is.
    const float below = clipRect.minY() - bottomOf(activeItems.back().get());
    if (below > 0) move(0, below);
  } else {
    move(0, position.offset);
  }
  bounceBack();
}

bool QVX_ListView::onScroll(Vec2 location, float dy) {
  if (!isTouchInArea(location)) return false;
  scrollBy(dy);
  return true;
}

void QVX_ListView::scrollBy(float dy) {
  if (activeItems.empty() || dy == 0) return;
  // A glide the other way, a swipe's inertia or a bounce gives way to the new request.
  const float left = (glideLeft > 0) == (dy > 0) ? glideLeft : 0;
  stopMotion();
  glideLeft = left + dy;
  schedule([this](float dt) { glideStep(dt); }, kGlideTimer);
}

void QVX_ListView::glideStep(float dt) {
  float step = glideLeft * (1 - std::exp(-dt / kGlideTimeConstant));
  if (std::fabs(glideLeft) <= 1) {
    step = glideLeft;
  } else if (std::fabs(step) < 1) {
    step = glideLeft > 0 ? 1.f : -1.f;
  }
  glideLeft -= step;
  if (move(0, step) && glideLeft != 0) return;
  glideLeft = 0;
  unschedule(kGlideTimer);
  bounceBack();
}
