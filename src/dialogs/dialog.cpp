#include "dialogs/dialog.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "dialogs/dialog_utils.h"
#include "engine/run/director.h"
#include "engine/scene/actions.h"
#include "engine/scene/backdrop.h"
#include "state/i18n.h"

using namespace engine;

namespace {

// The width of the app's narrowest window, to which dialogs are laid out.
constexpr float kNarrowestWindow = 614;

const Size kButtonSize(188, 57);  // the smallest button; wider captions widen every button
constexpr float kTitleScale = 1.2f, kMessageScale = 0.8f;
constexpr float kMargin = 30;          // around the panel's content
constexpr float kTextGap = 20;         // below the title and below the message
constexpr float kButtonGap = 15;       // between rows of buttons
constexpr float kCaptionPadding = 16;  // on either side of a caption

// Gives a button its size, its background and caption centred in it, and the caption's scale.
void sizeButton(QVX_ClickSprite* button, const Size& size, float captionScale) {
  button->setContentSize(size);
  const Vec2 middle(size.width / 2, size.height / 2);
  if (button->background) {
    button->background->setPreferredSize(size);
    button->background->setPosition(middle);
  }
  if (button->textLabel) {
    button->textLabel->setPosition(middle);
    button->textLabel->setScale(captionScale);
  }
}

// Yes and rate are the default answers, drawn strong; no and cancel soft.
struct ButtonStyle {
  const char* captionKey;
  Surface ThemeColors::*surface;
};
const ButtonStyle kButtonStyles[4] = {
    {"yes", &ThemeColors::strongButton},
    {"no", &ThemeColors::softButton},
    {"cancel", &ThemeColors::softButton},
    {"rate", &ThemeColors::strongButton},
};

}  // namespace

Dialog* Dialog::create(DialogUtils& owner, Layer* parentLayer, int type, const std::string& title,
                       const std::string& message, Buttons shown, DialogDelegate* delegate) {
  auto* dialog = new Dialog();
  dialog->autorelease();
  dialog->owner = &owner;
  dialog->parentLayer = parentLayer;
  dialog->delegate = delegate;
  dialog->type = type;
  dialog->build(title, message, shown);
  return dialog;
}

void Dialog::build(const std::string& title, const std::string& message, Buttons shownButtons) {
  const Size win = Director::getInstance()->getWinSize();
  const float W = win.width, H = win.height;
  const std::string& font = owner->font();
  shown = shownButtons;

  setSwallowsTouches(true);
  setTouchEnabled(true);
  clickedButton = 0;

  const ThemeColors& colors = owner->colors();
  addChild(Backdrop::create(colors.backdrop));

  panel = Scale9Sprite::createWithSpriteFrameName("button3.png");

  titleLabel = BitmapLabel::create(title, font, 0, TextHAlignment::CENTER);
  titleLabel->setAnchorPoint(Vec2(0.5f, 1));
  titleLabel->setColor(colors.accent);
  titleLabel->setScale(kTitleScale);

  messageLabel = BitmapLabel::create(message, font, 0, TextHAlignment::CENTER);
  messageLabel->setAnchorPoint(Vec2(0.5f, 1));
  messageLabel->setColor(colors.secondary);
  messageLabel->setScale(kMessageScale);

  const i18n& strings = owner->strings();
  for (int i = 0; i < 4; ++i) {
    const Surface& surface = colors.*kButtonStyles[i].surface;
    QVX_ClickSprite* button = QVX_ClickSprite::createWithScale9SpriteOK(surface.frame, kButtonSize);
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (button->background) button->background->setColor(surface.tint);
    button->addTextLabel(strings.getString(kButtonStyles[i].captionKey), font, surface.text);
    buttons[i] = button;
  }

  panel->addChild(titleLabel);
  panel->addChild(messageLabel);
  for (QVX_ClickSprite* button : buttons) panel->addChild(button);

  buttons[0]->setVisible(shown.yes);
  buttons[1]->setVisible(shown.no);
  buttons[2]->setVisible(shown.cancel);
  buttons[3]->setVisible(shown.rate);

  layOut();
  panel->setAnchorPoint(Vec2(0.5f, 0.5f));
  panel->setPosition(W / 2, H + panel->getContentSize().height);
  addChild(panel);

  panel->runAction(EaseBackOut::create(MoveTo::create(0.3f, Vec2(W / 2, H / 2))));
}

void Dialog::setCaption(int number, const std::string& caption) {
  const Surface& surface = owner->colors().*kButtonStyles[number - 1].surface;
  getButton(number)->addTextLabel(caption, owner->font(), surface.text);
  layOut();
}

// The panel is as tall as its texts and rows of buttons, with even margins: no band is left
// empty. A blank message takes no room. The shown buttons are all as wide as the widest caption
// needs, and their captions are drawn at one size.
void Dialog::layOut() {
  // As wide as in the narrowest window the app has (614 points), centred in a wider one.
  const float W = std::min(Director::getInstance()->getWinSize().width, kNarrowestWindow);
  const float PW = 2 * W / 3 + 40;
  const float textWidth = PW - 2 * kMargin;

  titleLabel->setLineWidth(textWidth / kTitleScale);
  messageLabel->setLineWidth(textWidth / kMessageScale);
  const bool hasMessage = messageLabel->getString().find_first_not_of(" \n") != std::string::npos;
  messageLabel->setVisible(hasMessage);

  // Rows of at most two buttons, so that none overlap: no on the left, then rate, then yes (the
  // answer the dialog asks for on the right); cancel alone in the bottom row. A lone button sits
  // in the middle, a pair at a quarter and three quarters of the panel's width. Captions too
  // wide for a pair put every button in a row of its own.
  std::vector<QVX_ClickSprite*> ordered;
  for (auto [button, isShown] : {std::pair{buttons[1], shown.no}, {buttons[3], shown.rate}, {buttons[0], shown.yes}})
    if (isShown) ordered.push_back(button);
  float widestCaption = 0;
  for (QVX_ClickSprite* button : buttons)
    if (button->isVisible() && button->textLabel)
      widestCaption = std::max(widestCaption, button->textLabel->getContentSize().width);
  const float pairWidth = PW / 2 - kButtonGap;
  const float needed = std::max(kButtonSize.width, widestCaption + 2 * kCaptionPadding);
  const bool pairs = needed <= pairWidth;
  const float buttonWidth = std::min(needed, textWidth);
  const float captionScale = std::min(1.0f, (buttonWidth - 2 * kCaptionPadding) / std::max(widestCaption, 1.0f));

  std::vector<std::vector<QVX_ClickSprite*>> rows;
  std::vector<QVX_ClickSprite*> row;
  for (QVX_ClickSprite* button : ordered) {
    row.push_back(button);
    if (row.size() == (pairs ? 2u : 1u)) rows.push_back(std::exchange(row, {}));
  }
  if (!row.empty() || rows.empty()) rows.push_back(row);
  if (shown.cancel) rows.push_back({buttons[2]});

  const Size buttonSize(buttonWidth, kButtonSize.height);
  for (QVX_ClickSprite* button : buttons) sizeButton(button, buttonSize, captionScale);

  const float titleHeight = titleLabel->getContentSize().height * kTitleScale;
  const float messageHeight = hasMessage ? messageLabel->getContentSize().height * kMessageScale + kTextGap : 0;
  const float rowsHeight = rows.size() * buttonSize.height + (rows.size() - 1) * kButtonGap;
  const float PH = kMargin + titleHeight + kTextGap + messageHeight + rowsHeight + kMargin;
  panel->setPreferredSize(Size(PW, PH));

  titleLabel->setPosition(PW / 2, PH - kMargin);
  messageLabel->setPosition(PW / 2, PH - kMargin - titleHeight - kTextGap);

  float rowY = std::trunc(kMargin + buttonSize.height / 2);
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (it->size() == 1) it->front()->setPosition(PW / 2, rowY);
    if (it->size() == 2) {
      (*it)[0]->setPosition(PW / 4, rowY);
      (*it)[1]->setPosition(3 * PW / 4, rowY);
    }
    rowY = std::trunc(rowY + buttonSize.height + kButtonGap);
  }
}

void Dialog::onEnter() {
  if (delegate) delegate->dialogShowed(type);
  Layer::onEnter();
}

bool Dialog::onTouchBegan(Touch*) { return true; }

void Dialog::onTouchEnded(Touch* touch) {
  if (closing) return;
  const Vec2 location = touch->getLocation();
  // A touch that ends on no button leaves clickedButton at 0, and the dialog closes all the same.
  for (int i = 0; i < 4; ++i) {
    if (buttons[i]->isClicked(location)) {
      clickedButton = i + 1;
      break;
    }
  }
  closeDialog();
}

void Dialog::onTouchCancelled(Touch*) {
  if (!closing) closeDialog();
}

// Leaving the scene, closed or taken away with it, the dialog is no longer the one that is up.
void Dialog::onExit() {
  Layer::onExit();
  owner->dialogGone(this);
}

void Dialog::closeDialog() {
  if (closing) return;
  closing = true;
  setTouchEnabled(false);
  const Size win = Director::getInstance()->getWinSize();
  const float PH = panel->getContentSize().height;
  // The panel owns no answer yet: the delegate hears it half a second after the touch, when the
  // panel is out of sight.
  panel->runAction(Sequence::create({DelayTime::create(0.2f),
                                     EaseBackIn::create(MoveTo::create(0.3f, Vec2(win.width / 2, win.height + PH))),
                                     CallFunc::create([this] { closeDialogFinish(); })}));
}

void Dialog::closeDialogFinish() {
  RefPtr<Dialog> keepAlive(this);  // removal below may drop the last other reference
  owner->dialogGone(this);
  if (delegate) delegate->dialogClosed(type, clickedButton);
  removeFromParentAndCleanup(true);
  if (parentLayer) parentLayer->setTouchEnabled(true);
}
