#include "app/ayah_menu.h"

#include <algorithm>

#include "dialogs/dialog.h"
#include "engine/run/director.h"
#include "engine/scene/label_bitmap.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"

using namespace engine;

namespace {
constexpr float kPadding = 14, kTitleHeight = 46, kEntryHeight = 56, kEntryGap = 4, kTextInset = 20;
constexpr float kMinWidth = 300;
// Between the menu and the window's edges.
constexpr float kMargin = 8;
constexpr float kTitleScale = 0.65f, kCaptionScale = 0.75f;
}  // namespace

AyahMenu::AyahMenu(Layer& layer, std::string uiFont) : layer_(layer), uiFont_(std::move(uiFont)) {
  root_ = Node::create();
  root_->setName("AyahMenu");
  root_->setVisible(false);
  layer_.addChild(root_.get(), kDialogZOrder - 1);
  // Under the entries, so that it hears what falls beside them.
  outside_ = TouchListener::create();
  outside_->swallowTouches = true;
  outside_->onTouchBegan = [](Touch*) { return true; };
  outside_->onTouchEnded = [this](Touch*) { close(); };
  outside_->onContextMenu = [this](Touch*) {
    close();
    return true;
  };
  outside_->onScroll = [this](Vec2, float) {
    close();
    return true;
  };
  Director::getInstance()->getEventDispatcher()->addListenerWithSceneGraphPriority(outside_.get(), root_.get());
}

AyahMenu::~AyahMenu() {
  close();
  Director::getInstance()->getEventDispatcher()->removeListener(outside_.get());
  root_->removeFromParentAndCleanup(true);
}

void AyahMenu::open(const std::string& title, std::vector<Entry> entries, Vec2 at, const ThemeColors& colors) {
  close();
  const Size win = Director::getInstance()->getWinSize();
  root_->setContentSize(win);

  float widest = BitmapLabel::create(title, uiFont_)->getContentSize().width * kTitleScale;
  for (const Entry& entry : entries) {
    widest = std::max(widest, BitmapLabel::create(entry.caption, uiFont_)->getContentSize().width * kCaptionScale);
  }
  const float width = std::min(std::max(kMinWidth, widest + 2 * (kPadding + kTextInset)), win.width - 2 * kMargin);
  const float height = kTitleHeight + entries.size() * (kEntryHeight + kEntryGap) + kPadding;

  // Below and to the right of the point, unless the window ends there; never past its edges.
  float left = at.x, top = at.y;
  if (left + width > win.width - kMargin) left = at.x - width;
  if (top - height < kMargin) top = at.y + height;
  left = std::max(kMargin, std::min(left, win.width - kMargin - width));
  top = std::min(win.height - kMargin, std::max(top, kMargin + height));

  panel_ = Node::create();
  panel_->setName("Panel");
  panel_->setContentSize(Size(width, height));
  panel_->setPosition(left, top - height);
  auto* background = Scale9Sprite::createWithSpriteFrameName("button3.png");
  background->setPreferredSize(Size(width, height));
  background->setAnchorPoint(Vec2(0, 0));
  panel_->addChild(background);

  auto* titleLabel = BitmapLabel::create(title, uiFont_);
  titleLabel->setName("Title");
  titleLabel->setColor(colors.secondary);
  titleLabel->setScale(kTitleScale);
  titleLabel->setAnchorPoint(Vec2(0, 0.5f));
  titleLabel->setPosition(kPadding + kTextInset, height - kTitleHeight / 2 - 2);
  panel_->addChild(titleLabel);

  const Size entrySize(width - 2 * kPadding, kEntryHeight);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto* button = ui::Button::create(colors.plainRow.frame, "button2.png");
    button->setName(entries[i].name);
    button->setContentSize(entrySize);
    button->setColor(colors.plainRow.tint);
    button->setTitleFontName(uiFont_);
    button->setTitleColor(colors.accent);
    button->setTitleText(entries[i].caption);
    // Captions start at the left, as in any menu.
    BitmapLabel* caption = button->getTitleRenderer();
    caption->setScale(kCaptionScale);
    caption->setAnchorPoint(Vec2(0, 0.5f));
    caption->setPosition(kTextInset, entrySize.height / 2);
    button->setPosition(Vec2(width / 2, height - kTitleHeight - (i + 0.5f) * (kEntryHeight + kEntryGap)));
    button->addTouchEventListener([this, chosen = std::move(entries[i].chosen)](Ref*, TouchEventType type) {
      if (type != TouchEventType::ENDED) return;
      const std::function<void()> then = chosen;  // the entry goes with the menu
      close();
      if (then) then();
    });
    panel_->addChild(button);
  }
  root_->addChild(panel_);
  root_->setVisible(true);
}

void AyahMenu::close() {
  if (!panel_) return;
  // An entry's tap closes the menu: its button stays alive to the end of the frame.
  panel_->retain();
  panel_->autorelease();
  panel_->removeFromParentAndCleanup(true);
  panel_ = nullptr;
  root_->setVisible(false);
}

Rect AyahMenu::bounds() const {
  if (!panel_) return Rect();
  const Vec2 at = panel_->getPosition();
  const Size size = panel_->getContentSize();
  return Rect(at.x, at.y, size.width, size.height);
}
