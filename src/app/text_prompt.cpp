#include "app/text_prompt.h"

#include "dialogs/dialog.h"
#include "engine/run/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/widget.h"
#include "state/global_variables.h"

using namespace engine;

namespace {
// Under the header, across the reading column.
const Size kPanelSize(560, 190);
constexpr float kTopMargin = 120;
constexpr float kTextSize = 30;
constexpr float kTitleScale = 0.9f, kMessageScale = 0.7f;
// The caret after the typed text.
const char* kCaret = "|";
constexpr float kUnderline = 1.5f;

// A box over a link of the message that answers a tap.
class LinkArea : public ui::Widget {
 public:
  static LinkArea* create(const Rect& box, std::function<void()> tapped) {
    auto* area = new LinkArea();
    area->autorelease();
    area->setAnchorPoint(Vec2(0, 0));
    area->setPosition(box.origin);
    area->setContentSize(box.size);
    area->setTouchEnabled(true);
    area->addTouchEventListener([tapped = std::move(tapped)](Ref*, TouchEventType type) {
      if (type == TouchEventType::ENDED) tapped();
    });
    return area;
  }
};
}  // namespace

TextPrompt::TextPrompt(Layer& layer, std::string uiFont, std::string textFont, const GlobalVariables& globals)
    : layer_(layer), uiFont_(std::move(uiFont)), textFont_(std::move(textFont)), globals_(globals) {}

TextPrompt::~TextPrompt() { close(); }

void TextPrompt::open(const std::string& title, const std::string& message, Handlers handlers) {
  close();
  handlers_ = std::move(handlers);
  text_.clear();
  const Size win = Director::getInstance()->getWinSize();
  const ThemeColors& colors = globals_.colors();
  root_ = Node::create();
  root_->setName("TextPrompt");
  root_->setContentSize(kPanelSize);
  root_->setPosition(win.width / 2 - kPanelSize.width / 2, win.height - kTopMargin - kPanelSize.height);

  auto* panel = Scale9Sprite::createWithSpriteFrameName("button3.png");
  panel->setPreferredSize(kPanelSize);
  panel->setAnchorPoint(Vec2(0, 0));
  root_->addChild(panel);

  auto* titleLabel = BitmapLabel::create(title, uiFont_);
  titleLabel->setName("Title");
  titleLabel->setColor(colors.accent);
  titleLabel->setScale(kTitleScale);
  titleLabel->setAnchorPoint(Vec2(0, 1));
  titleLabel->setPosition(28, kPanelSize.height - 18);
  root_->addChild(titleLabel);

  textLabel_ = TrueTypeLabel::create(kCaret, textFont_, kTextSize);
  textLabel_->setName("Text");
  textLabel_->setColor(colors.text);
  textLabel_->setAnchorPoint(Vec2(0, 0.5f));
  textLabel_->setPosition(28, kPanelSize.height - 82);
  root_->addChild(textLabel_);

  messageLabel_ = BitmapLabel::create(message, uiFont_, (kPanelSize.width - 56) / kMessageScale);
  messageLabel_->setName("Message");
  messageLabel_->setColor(colors.secondary);
  messageLabel_->setScale(kMessageScale);
  messageLabel_->setAnchorPoint(Vec2(0, 1));  // room for two lines under the text
  messageLabel_->setPosition(28, kPanelSize.height - 112);
  root_->addChild(messageLabel_);

  layer_.addChild(root_.get(), kDialogZOrder - 1);
  typing_ = KeyListener::create();
  typing_->onTextInput = [this](const std::string& utf8) { typed(utf8); };
  Director::getInstance()->getEventDispatcher()->addKeyListener(typing_.get(), root_.get());
}

void TextPrompt::close() {
  if (!root_) return;
  Director::getInstance()->getEventDispatcher()->removeListener(typing_.get());
  typing_ = nullptr;
  // A link's tap closes the field: its area stays alive to the end of the frame.
  root_->retain();
  root_->autorelease();
  root_->removeFromParentAndCleanup(true);
  root_ = nullptr;
  textLabel_ = nullptr;
  messageLabel_ = nullptr;
  links_ = nullptr;
}

void TextPrompt::setMessage(const std::string& message, const std::vector<Link>& links) {
  if (!messageLabel_) return;
  messageLabel_->setString(message);
  if (links_) {
    // A link's tap may set the next message: its area stays alive to the end of the frame.
    links_->retain();
    links_->autorelease();
    links_->removeFromParentAndCleanup(true);
  }
  links_ = Node::create();
  links_->setName("Links");
  root_->addChild(links_);
  const AffineTransform toRoot = messageLabel_->getNodeToParentTransform();
  const Color3B accent = globals_.colors().accent;
  for (std::size_t i = 0; i < links.size(); ++i) {
    for (const Rect& box : messageLabel_->rangeBoxes({{links[i].begin, links[i].end}})) {
      const Vec2 low = toRoot.apply(box.origin), high = toRoot.apply(Vec2(box.maxX(), box.maxY()));
      const Rect area(low.x, low.y, high.x - low.x, high.y - low.y);
      LinkArea* tappable = LinkArea::create(area, links[i].tapped);
      tappable->setName("Link_" + std::to_string(i));
      links_->addChild(tappable);
      // The underline, under the digits rather than at the foot of the line's descent.
      auto* underline = ColorLayer::create(Color4B{accent.r, accent.g, accent.b, 255}, area.size.width, kUnderline);
      underline->setPosition(area.minX(), area.minY() + area.size.height * 0.18f);
      links_->addChild(underline);
    }
  }
}

void TextPrompt::keyPressed(KeyCode key) {
  switch (key) {
    case KeyCode::ENTER:
      if (handlers_.submitted) handlers_.submitted(text_);
      break;
    case KeyCode::ESCAPE: close(); break;
    case KeyCode::BACKSPACE: deleteLast(); break;
    default: break;
  }
}

void TextPrompt::backPressed() {
  if (text_.empty()) {
    close();
  } else {
    deleteLast();
  }
}

void TextPrompt::deleteLast() {
  if (text_.empty()) return;
  // The last code point: its lead byte and the continuation bytes after it.
  std::size_t end = text_.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
  text_.erase(end);
  showText();
  if (handlers_.changed) handlers_.changed(text_);
}

void TextPrompt::typed(const std::string& utf8) {
  // Control characters never arrive as text; a line break would not fit the one line.
  if (utf8.find_first_of("\r\n") != std::string::npos) return;
  text_ += utf8;
  showText();
  if (handlers_.changed) handlers_.changed(text_);
}

void TextPrompt::showText() {
  if (textLabel_) textLabel_->setString(text_ + kCaret);
}
