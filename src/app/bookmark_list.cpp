#include "app/bookmark_list.h"

#include <algorithm>

#include "dialogs/dialog.h"
#include "engine/run/director.h"
#include "engine/scene/label_bitmap.h"
#include "engine/scene/label_truetype.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "state/global_variables.h"

using namespace engine;

namespace {
constexpr float kWidth = 560, kRowHeight = 64, kTop = 120, kPadding = 20, kTitleHeight = 56;
constexpr float kRowGap = 6;
// Rows beyond these do not fit between the header and the foot of the page.
constexpr std::size_t kMaxRows = 11;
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

Node* BookmarkList::makeRow(const Row& row, float width, const std::function<void(int)>& chosen) {
  const ThemeColors& colors = globals_.colors();
  const Size size(width, kRowHeight - kRowGap);
  // The row's panel is the chooser's: its plain colour, the colour of the one in use while pressed.
  auto* button = ui::Button::create(colors.plainRow.frame);
  button->setName("Row_" + std::to_string(row.ayah));
  button->setContentSize(size);
  button->setColor(colors.plainRow.tint);

  auto* number = BitmapLabel::create(std::to_string(row.ayah), uiFont_);
  number->setName("Number");
  number->setColor(colors.accent);
  number->setScale(kNumberScale);
  number->setAnchorPoint(Vec2(1, 0.5f));
  number->setPosition(kNumberEnd, size.height / 2 + 1);  // its digits sit low in the font's line
  button->addChild(number);

  const float room = width - kTextStart - kTextEnd;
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

  const int ayah = row.ayah;
  const Color3B plain = colors.plainRow.tint, pressed = colors.markedRow.tint;
  button->addTouchEventListener([this, button, ayah, chosen, plain, pressed](Ref*, TouchEventType type) {
    button->setColor(type == TouchEventType::BEGAN || type == TouchEventType::MOVED ? pressed : plain);
    if (type != TouchEventType::ENDED) return;
    close();
    if (chosen) chosen(ayah);
  });
  return button;
}

void BookmarkList::open(const std::string& title, const std::string& emptyText, const std::vector<Row>& rows,
                        std::function<void(int)> chosen) {
  close();
  const ThemeColors& colors = globals_.colors();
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
  titleLabel->setColor(colors.accent);
  titleLabel->setScale(0.9f);
  titleLabel->setAnchorPoint(Vec2(0, 1));
  titleLabel->setPosition(28, height - 18);
  root_->addChild(titleLabel);

  if (rows.empty()) {
    auto* empty = BitmapLabel::create(emptyText, uiFont_, (kWidth - 56) / 0.7f);
    empty->setName("Empty");
    empty->setColor(colors.secondary);
    empty->setScale(0.7f);
    empty->setAnchorPoint(Vec2(0, 1));
    empty->setPosition(28, height - kTitleHeight - 8);
    root_->addChild(empty);
  }
  for (std::size_t i = 0; i < shown; ++i) {
    Node* row = makeRow(rows[i], kWidth - 2 * kPadding, chosen);
    row->setPosition(Vec2(kWidth / 2, height - kTitleHeight - (i + 0.5f) * kRowHeight));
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
