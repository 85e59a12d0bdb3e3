#include "app/focus_ring.h"

#include <algorithm>
#include <cmath>

#include "app/download_overlay.h"
#include "dialogs/dialog_utils.h"
#include "engine/run/director.h"
#include "engine/ui/button.h"
#include "widgets/qvx_click_sprite.h"
#include "widgets/qvx_list_view.h"

using namespace engine;

namespace {

// Two bands, dark outside and light inside, so that the ring shows on light and dark pages alike.
constexpr float kBand = 2.5f;  // points, each band
constexpr float kGap = 2;      // between the control's edge and the ring
const Color4B kOuter(40, 22, 72, 255);
const Color4B kInner(255, 214, 90, 255);
const char* kFollowTimer = "followFocus";
// A touch id of its own, apart from the mouse's.
constexpr int kKeyTouch = 7;

// What a node covers in its own coordinates: its content, or for a list's row the rectangle its
// taps are taken in.
Rect localRect(const Node& node) {
  if (const auto* row = dynamic_cast<const QVX_ListViewItem*>(&node)) {
    const float top = row->verticalAnchor == 1 ? 0 : row->verticalAnchor == 2 ? -row->height / 2 : -row->height;
    return Rect(0, top, row->width, row->height);
  }
  return Rect(0, 0, node.getContentSize().width, node.getContentSize().height);
}

// The node's rectangle in world (here: the layer's) coordinates.
Rect worldRect(const Node& node) {
  const Rect local = localRect(node);
  const Vec2 a = node.convertToWorldSpace(Vec2(local.minX(), local.minY()));
  const Vec2 b = node.convertToWorldSpace(Vec2(local.maxX(), local.maxY()));
  return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

Vec2 centre(const Rect& r) { return Vec2(r.midX(), r.midY()); }

bool onScreen(const Node& node) {
  const Size win = Director::getInstance()->getWinSize();
  return node.isEffectivelyVisible() && Rect(0, 0, win.width, win.height).containsPoint(centre(worldRect(node)));
}

bool isSliderStep(const Node& node, const char* prefix) { return node.getName().starts_with(prefix); }

// The ring: two outlined bands round its content size.
class RingNode : public Node {
 public:
  static RingNode* create() {
    auto* ring = new RingNode();
    ring->autorelease();
    return ring;
  }
  const char* kind() const override { return "focusring"; }
  void draw(Renderer& r, const AffineTransform& toWorld, uint8_t) override {
    const float w = contentSize_.width, h = contentSize_.height;
    outline(r, toWorld, Rect(0, 0, w, h), kOuter);
    outline(r, toWorld, Rect(kBand, kBand, w - 2 * kBand, h - 2 * kBand), kInner);
  }

 private:
  static void outline(Renderer& r, const AffineTransform& toWorld, const Rect& box, Color4B color) {
    r.fillRect(toWorld, Rect(box.minX(), box.minY(), box.size.width, kBand), color);
    r.fillRect(toWorld, Rect(box.minX(), box.maxY() - kBand, box.size.width, kBand), color);
    r.fillRect(toWorld, Rect(box.minX(), box.minY() + kBand, kBand, box.size.height - 2 * kBand), color);
    r.fillRect(toWorld, Rect(box.maxX() - kBand, box.minY() + kBand, kBand, box.size.height - 2 * kBand), color);
  }
};

}  // namespace

void tapAtCentre(Node& node) {
  const Vec2 at = centre(worldRect(node));
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  dispatcher->touchBegan(kKeyTouch, at);
  dispatcher->touchEnded(kKeyTouch, at);
}

FocusRing::FocusRing(Layer& layer, Node& pages, DialogUtils& dialogs, const DownloadOverlay& overlay,
                     std::vector<QVX_ListView*> rowLists, Node* popup)
    : pages_(pages), dialogs_(dialogs), overlay_(overlay), rowLists_(std::move(rowLists)), popup_(popup) {
  ring_ = RingNode::create();
  ring_->setName("FocusRing");
  ring_->setAnchorPoint(Vec2(0, 0));
  ring_->setVisible(false);
  layer.addChild(ring_, kDialogZOrder + 1);
}

std::vector<FocusRing::Stop> FocusRing::stops() const {
  std::vector<Stop> found;
  if (Dialog* dialog = dialogs_.isDialogOpen() ? dialogs_.getCurrentDialog() : nullptr) {
    for (int number = 1; number <= 4; ++number) {
      if (dialog->getButton(number)->isVisible()) found.push_back({dialog->getButton(number)});
    }
  } else if (overlay_.isShown()) {
    if (QVX_ClickSprite* cancel = overlay_.getCancelButton(); cancel && onScreen(*cancel)) found.push_back({cancel});
    return found;
  } else if (Node* popup = shownPopup()) {
    collect(popup, found);
  } else {
    collect(&pages_, found);
    for (QVX_ListView* list : rowLists_) {
      if (!list->isEffectivelyVisible() || !list->isTouchEnabled()) continue;
      for (const auto& row : list->getActiveItems()) {
        if (list->isTouchInArea(centre(worldRect(*row)))) found.push_back({row.get()});
      }
    }
  }
  // Reading order: rows from the top down (a few points of slack for controls on one line), then
  // from left to right.
  std::stable_sort(found.begin(), found.end(), [](const Stop& a, const Stop& b) {
    const Vec2 ca = centre(worldRect(*a.node)), cb = centre(worldRect(*b.node));
    if (std::fabs(ca.y - cb.y) > 8) return ca.y > cb.y;
    return ca.x < cb.x;
  });
  return found;
}

void FocusRing::collect(Node* node, std::vector<Stop>& found) const {
  // A list's rows take focus only when the list is named at construction (the reading list's ayahs
  // are read, not pressed), and its items are many: not walked.
  if (!node->isVisible() || dynamic_cast<QVX_ListView*>(node)) return;
  const std::vector<Node*> children = node->getChildren();
  ui::Button* less = nullptr;
  ui::Button* more = nullptr;
  for (Node* child : children) {
    auto* button = dynamic_cast<ui::Button*>(child);
    if (button && isSliderStep(*button, "Button_Min")) less = button;
    if (button && isSliderStep(*button, "Button_Plus")) more = button;
  }
  const bool slider = less && more;
  if (slider && onScreen(*node)) found.push_back({node, less, more});
  for (Node* child : children) {
    if (slider && (child == less || child == more)) continue;
    auto* button = dynamic_cast<ui::Button*>(child);
    if (button && button->isTouchEnabled() && button->isEnabled() && onScreen(*button)) found.push_back({button});
    collect(child, found);
  }
}

const FocusRing::Stop* FocusRing::focusedStop(const std::vector<Stop>& all) const {
  for (const Stop& stop : all) {
    if (stop.node == focused_.get()) return &stop;
  }
  return nullptr;
}

bool FocusRing::keyPressed(KeyCode key, KeyModifiers modifiers) {
  spacePressed_ = false;
  if (modifiers.ctrl || modifiers.alt) return false;
  if (key == KeyCode::TAB) {
    moveFocus(modifiers.shift ? -1 : 1);
    return true;
  }
  if (shownPopup() && (key == KeyCode::UP || key == KeyCode::DOWN)) {
    moveFocus(key == KeyCode::UP ? -1 : 1);
    return true;
  }
  const std::vector<Stop> all = stops();
  const Stop* stop = focusedStop(all);
  if (key == KeyCode::ENTER || key == KeyCode::SPACE) {
    if (!stop && key == KeyCode::ENTER && dialogs_.isDialogOpen()) {
      // The dialog's default answer: the one it asks for, else its only button.
      Dialog* dialog = dialogs_.getCurrentDialog();
      for (int number : {1, 4, 2, 3}) {
        if (dialog && dialog->getButton(number)->isVisible()) {
          tapAtCentre(*dialog->getButton(number));
          return true;
        }
      }
    }
    if (!stop) return false;
    if (!stop->less) tapAtCentre(*stop->node);
    spacePressed_ = key == KeyCode::SPACE;
    return true;
  }
  if ((key == KeyCode::LEFT || key == KeyCode::RIGHT) && stop && stop->less) {
    tapAtCentre(*(key == KeyCode::LEFT ? stop->less : stop->more));
    return true;
  }
  return false;
}

bool FocusRing::takeTypedSpace(const std::string& text) {
  const bool taken = spacePressed_ && text == " ";
  spacePressed_ = false;
  return taken;
}

void FocusRing::focusOpenedPopup() {
  if (shownPopup() && !focusedStop(stops())) moveFocus(1);
}

Node* FocusRing::shownPopup() const {
  if (popup_ && popup_->isVisible()) return popup_;
  return openPanel ? openPanel() : nullptr;
}

void FocusRing::moveFocus(int direction) {
  const std::vector<Stop> all = stops();
  if (all.empty()) {
    clear();
    return;
  }
  const auto count = static_cast<int>(all.size());
  const Stop* current = focusedStop(all);
  const int at = current ? static_cast<int>(current - all.data()) : (direction > 0 ? -1 : count);
  focus(all[static_cast<std::size_t>(((at + direction) % count + count) % count)]);
}

// While a control is in the ring, the ring follows it every frame (pages slide, dialogs drop in);
// with none, nothing is stepped.
void FocusRing::focus(const Stop& stop) {
  focused_ = stop.node;
  ring_->setVisible(true);
  ring_->schedule([this](float) { follow(); }, kFollowTimer);
  follow();
}

void FocusRing::clear() {
  focused_.reset();
  ring_->setVisible(false);
  ring_->unschedule(kFollowTimer);
}

void FocusRing::follow() {
  if (!focused_) return;
  if (!focused_->isRunning() || !onScreen(*focused_) || !focusedStop(stops())) {
    clear();
    return;
  }
  const Rect box = worldRect(*focused_);
  const float margin = kGap + 2 * kBand;
  // Kept inside the window, so that a row as wide as the window shows its ring's sides too.
  const Size win = Director::getInstance()->getWinSize();
  const float left = std::max(0.0f, box.minX() - margin), right = std::min(win.width, box.maxX() + margin);
  const float bottom = std::max(0.0f, box.minY() - margin), top = std::min(win.height, box.maxY() + margin);
  const Vec2 at(left, bottom);
  const Size size(right - left, top - bottom);
  if (ring_->getPosition() != at) ring_->setPosition(at);
  if (ring_->getContentSize().width != size.width || ring_->getContentSize().height != size.height) {
    ring_->setContentSize(size);
  }
}
