#include "app/bookmark_list.h"

#include "dialogs/dialog.h"
#include "dialogs/dialog_colors.h"
#include "engine/run/director.h"
#include "engine/scene/label_bitmap.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"

using namespace engine;

namespace {
constexpr float kWidth = 560, kRowHeight = 64, kTop = 120, kPadding = 20, kTitleHeight = 56;
// Rows beyond these do not fit between the header and the foot of the page.
constexpr std::size_t kMaxRows = 11;
}  // namespace

BookmarkList::BookmarkList(Layer& layer, std::string uiFont, std::string latinFont)
    : layer_(layer), uiFont_(std::move(uiFont)), latinFont_(std::move(latinFont)) {}

BookmarkList::~BookmarkList() { close(); }

std::string BookmarkList::lineStart(const std::string& line, std::size_t length) {
  if (line.size() <= length) return line;
  std::size_t cut = line.rfind(' ', length);
  if (cut == std::string::npos || cut == 0) {
    cut = length;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;  // a whole code point
  }
  return line.substr(0, cut) + "…";
}

void BookmarkList::open(const std::string& title, const std::string& emptyText, const std::vector<Row>& rows,
                        std::function<void(int)> chosen) {
  close();
  const std::size_t shown = std::min(rows.size(), kMaxRows);
  const float height = kTitleHeight + kPadding + std::max<std::size_t>(shown, 1) * kRowHeight;
  const Size win = Director::getInstance()->getWinSize();
  root_ = Node::create();
  root_->setName("BookmarkList");
  root_->setContentSize(Size(kWidth, height));
  root_->setPosition(win.width / 2 - kWidth / 2, win.height - kTop - height);

  auto* panel = Scale9Sprite::createWithSpriteFrameName("button3.png");
  panel->setPreferredSize(Size(kWidth, height));
  panel->setAnchorPoint(Vec2(0, 0));
  root_->addChild(panel);

  auto* titleLabel = BitmapLabel::create(title, uiFont_);
  titleLabel->setName("Title");
  titleLabel->setColor(dialog_colors::kPurple);
  titleLabel->setScale(0.9f);
  titleLabel->setAnchorPoint(Vec2(0, 1));
  titleLabel->setPosition(28, height - 18);
  root_->addChild(titleLabel);

  if (rows.empty()) {
    auto* empty = BitmapLabel::create(emptyText, uiFont_, (kWidth - 56) / 0.7f);
    empty->setName("Empty");
    empty->setColor(dialog_colors::kGrey);
    empty->setScale(0.7f);
    empty->setAnchorPoint(Vec2(0, 1));
    empty->setPosition(28, height - kTitleHeight - 8);
    root_->addChild(empty);
  }
  for (std::size_t i = 0; i < shown; ++i) {
    auto* row = ui::Button::create("kotak.png", "button2.png");
    row->setName("Row_" + std::to_string(rows[i].ayah));
    row->setContentSize(Size(kWidth - 2 * kPadding, kRowHeight - 6));
    row->setTitleFontName(latinFont_);
    row->setTitleColor(Color3B{0, 0, 0});
    row->setTitleText(std::to_string(rows[i].ayah) + "   " + lineStart(rows[i].text, 48));
    row->getTitleRenderer()->setScale(0.62f);
    row->setPosition(Vec2(kWidth / 2, height - kTitleHeight - (i + 0.5f) * kRowHeight));
    const int ayah = rows[i].ayah;
    row->addTouchEventListener([this, ayah, chosen](Ref*, TouchEventType type) {
      if (type != TouchEventType::ENDED) return;
      close();
      if (chosen) chosen(ayah);
    });
    root_->addChild(row);
  }
  layer_.addChild(root_.get(), kDialogZOrder - 1);
}

void BookmarkList::close() {
  if (!root_) return;
  // A row's tap closes the list: its button stays alive to the end of the frame.
  root_->retain();
  root_->autorelease();
  root_->removeFromParentAndCleanup(true);
  root_ = nullptr;
}
