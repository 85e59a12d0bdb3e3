#include "app/bookmark_list.h"

#include <algorithm>

#include "dialogs/dialog.h"
#include "engine/run/director.h"
#include "engine/scene/label_bitmap.h"
#include "engine/scene/label_truetype.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "state/global_variables.h"
#include "state/i18n.h"

using namespace engine;

namespace {
constexpr float kWidth = 560, kRowHeight = 64, kTop = 120, kPadding = 20, kTitleHeight = 56;
constexpr float kRowGap = 6;
// The list keeps this far from the window's foot; the rows it has no room for are on later
// pages, turned by a row of their own at its foot ("More bookmarks") and head ("Earlier").
constexpr float kBottomMargin = 40;
constexpr std::size_t kFewestSlots = 3;  // an earlier-page row, a bookmark, a more row
// In a row: the ayah's number ends here, its line starts here and keeps this far from the edge.
constexpr float kNumberEnd = 58, kTextStart = 76, kTextEnd = 20;
constexpr float kNumberScale = 0.75f;
// The line as the reading list draws a translation at its smallest zoom.
constexpr float kLatinScale = 0.62f, kTtfSize = 22;

// The largest index in [0, count) for which `fits` holds, given that it holds up to some point
// and not after; -1 when it holds for none.
int lastFitting(int count, const std::function<bool(int)>& fits) {
  int low = -1, high = count;  // fits(low) holds, fits(high) does not
  while (high - low > 1) {
    const int middle = (low + high) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}
}  // namespace

BookmarkList::BookmarkList(Layer& layer, std::string uiFont, std::string latinFont, const GlobalVariables& globals)
    : layer_(layer), uiFont_(std::move(uiFont)), latinFont_(std::move(latinFont)), globals_(globals) {}

BookmarkList::~BookmarkList() { close(); }

std::string BookmarkList::lineStart(const std::string& line, float width,
                                    const std::function<float(const std::string&)>& widthOf) {
  if (widthOf(line) <= width) return line;
  auto fitsCut = [&](const std::vector<std::size_t>& ends) {
    const int last = lastFitting(static_cast<int>(ends.size()),
                                 [&](int k) { return widthOf(line.substr(0, ends[k]) + "…") <= width; });
    return last < 0 ? std::string() : line.substr(0, ends[last]) + "…";
  };
  std::vector<std::size_t> wordEnds, characterEnds;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == ' ' && line[i - 1] != ' ') wordEnds.push_back(i);
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) characterEnds.push_back(i);
  }
  std::string cut = fitsCut(wordEnds);
  return cut.empty() ? fitsCut(characterEnds) : cut;
}

ui::Button* BookmarkList::makeButton(const std::string& name, std::function<void()> pressed) {
  const ThemeColors& colors = globals_.colors();
  // The row's panel is the chooser's: its plain colour, the colour of the one in use while pressed.
  auto* button = ui::Button::create(colors.plainRow.frame);
  button->setName(name);
  button->setContentSize(Size(kWidth - 2 * kPadding, kRowHeight - kRowGap));
  button->setColor(colors.plainRow.tint);
  const Color3B plain = colors.plainRow.tint, held = colors.markedRow.tint;
  button->addTouchEventListener([button, pressed, plain, held](Ref*, TouchEventType type) {
    button->setColor(type == TouchEventType::BEGAN || type == TouchEventType::MOVED ? held : plain);
    if (type == TouchEventType::ENDED) pressed();
  });
  return button;
}

Node* BookmarkList::makeRow(const Row& row) {
  const ThemeColors& colors = globals_.colors();
  const int ayah = row.ayah;
  ui::Button* button = makeButton("Row_" + std::to_string(ayah), [this, ayah] {
    const std::function<void(int)> chosen = chosen_;
    close();
    if (chosen) chosen(ayah);
  });
  const Size size = button->getContentSize();

  auto* number = BitmapLabel::create(std::to_string(ayah), uiFont_);
  number->setName("Number");
  number->setColor(colors.accent);
  number->setScale(kNumberScale);
  number->setAnchorPoint(Vec2(1, 0.5f));
  number->setPosition(kNumberEnd, size.height / 2 + 1);  // its digits sit low in the font's line
  button->addChild(number);

  const float room = size.width - kTextStart - kTextEnd;
  Node* text = nullptr;
  if (globals_.isLatinTranslation()) {
    auto* label = BitmapLabel::create("", latinFont_);
    label->setString(lineStart(row.text, room / kLatinScale, [label](const std::string& s) {
      label->setString(s);
      return label->getContentSize().width;
    }));
    label->setScale(kLatinScale);
    text = label;
  } else {
    auto* label = TrueTypeLabel::create("", globals_.translationTtfFont, kTtfSize);
    label->setString(lineStart(row.text, room, [label](const std::string& s) {
      label->setString(s);
      return label->getContentSize().width;
    }));
    text = label;
  }
  text->setName("Text");
  text->setColor(colors.plainRow.text);
  text->setAnchorPoint(Vec2(0, 0.5f));
  text->setPosition(kTextStart, size.height / 2);
  button->addChild(text);
  return button;
}

Node* BookmarkList::makePageRow(const std::string& name, const std::string& caption, std::function<void()> turn) {
  ui::Button* button = makeButton(name, std::move(turn));
  auto* label = BitmapLabel::create(caption, uiFont_);
  label->setColor(globals_.colors().accent);
  label->setScale(kNumberScale);
  label->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2 + 1);
  button->addChild(label);
  return button;
}

void BookmarkList::open(const Texts& texts, std::vector<Row> rows, std::function<void(int)> chosen) {
  close();
  texts_ = texts;
  rows_ = std::move(rows);
  chosen_ = std::move(chosen);
  const ThemeColors& colors = globals_.colors();
  const Size win = Director::getInstance()->getWinSize();
  const float room = win.height - kTop - kBottomMargin - kTitleHeight - kPadding;
  slots_ = std::max<std::size_t>(kFewestSlots, static_cast<std::size_t>(room / kRowHeight));
  const float height = kTitleHeight + kPadding + std::clamp<std::size_t>(rows_.size(), 1, slots_) * kRowHeight;
  root_ = Node::create();
  root_->setName("BookmarkList");
  root_->setContentSize(Size(kWidth, height));
  root_->setPosition(win.width / 2 - kWidth / 2, win.height - kTop - height);

  auto* panel = Scale9Sprite::createWithSpriteFrameName("button3.png");
  panel->setPreferredSize(Size(kWidth, height));
  panel->setAnchorPoint(Vec2(0, 0));
  root_->addChild(panel);

  auto* titleLabel = BitmapLabel::create(texts_.title, uiFont_);
  titleLabel->setName("Title");
  titleLabel->setColor(colors.accent);
  titleLabel->setScale(0.9f);
  titleLabel->setAnchorPoint(Vec2(0, 1));
  titleLabel->setPosition(28, height - 18);
  root_->addChild(titleLabel);

  if (rows_.empty()) {
    auto* empty = BitmapLabel::create(texts_.empty, uiFont_, (kWidth - 56) / 0.7f);
    empty->setName("Empty");
    empty->setColor(colors.secondary);
    empty->setScale(0.7f);
    empty->setAnchorPoint(Vec2(0, 1));
    empty->setPosition(28, height - kTitleHeight - 8);
    root_->addChild(empty);
  }
  pageStarts_ = {0};
  showPage();
  layer_.addChild(root_.get(), kDialogZOrder - 1);
}

void BookmarkList::showPage() {
  if (page_) {
    // A page row's tap turns the page: its button stays alive to the end of the frame.
    page_->retain();
    page_->autorelease();
    page_->removeFromParentAndCleanup(true);
  }
  page_ = Node::create();
  page_->setName("Page");
  root_->addChild(page_);
  const std::size_t first = pageStarts_.back();
  const bool earlier = first > 0;
  const std::size_t free = slots_ - (earlier ? 1 : 0);
  const bool more = rows_.size() - first > free;
  const std::size_t count = more ? free - 1 : rows_.size() - first;
  std::size_t slot = 0;
  auto place = [&](Node* row) {
    row->setPosition(Vec2(kWidth / 2, root_->getContentSize().height - kTitleHeight - (slot++ + 0.5f) * kRowHeight));
    page_->addChild(row);
  };
  if (earlier) {
    place(makePageRow("Earlier", texts_.earlier, [this] {
      pageStarts_.pop_back();
      showPage();
    }));
  }
  for (std::size_t i = first; i < first + count; ++i) place(makeRow(rows_[i]));
  if (more) {
    const std::string left = std::to_string(rows_.size() - first - count);
    place(makePageRow("More", i18n::fillIn(texts_.more, "count", left), [this, next = first + count] {
      pageStarts_.push_back(next);
      showPage();
    }));
  }
}

void BookmarkList::close() {
  if (!root_) return;
  // A row's tap closes the list: its button stays alive to the end of the frame.
  root_->retain();
  root_->autorelease();
  root_->removeFromParentAndCleanup(true);
  root_ = nullptr;
  page_ = nullptr;
}
