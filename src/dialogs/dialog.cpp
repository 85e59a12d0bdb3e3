/*
 * Builds a modal panel sized to its texts and buttons, slides it in, and reports to a delegate how
 * it was closed. A touch that ends or is cancelled leads to closeDialog, which plays the slide out
 * and then runs closeDialogFinish, where the delegate gets the answer and the dialog is removed.
 * The closing flag lets this sequence start only once. The answer is the button's place in the
 * array plus one, or 0 when no button was hit.
 */
#include "dialogs/dialog.h"

#include <cmath>
#include <utility>
#include <vector>

#include "dialogs/dialog_colors.h"
#include "dialogs/dialog_utils.h"
#include "engine/run/director.h"
#include "engine/scene/actions.h"
#include "engine/scene/backdrop.h"
#include "state/global_variables.h"
#include "state/i18n.h"

using namespace engine;
using namespace dialog_colors;

namespace {

const Size kButtonSize(188, 57);

struct ButtonStyle {
  const char* captionKey;
  Color3B background;
  Color3B caption;
};
// The order is part of the interface: the place plus one is the number given to the delegate, so 1
// is yes, 2 no, 3 cancel and 4 rate.
const ButtonStyle kButtonStyles[4] = {
    {"yes", kPurple, kWhite},
    {"no", kLilac, kPurple},
    {"cancel", kLilac, kPurple},
    {"rate", kPurple, kWhite},
};

}  // namespace

Dialog* Dialog::create(Layer* parentLayer, int type, const std::string& title, const std::string& message,
                       Buttons shown, DialogDelegate* delegate) {
  auto* dialog = new Dialog();
  dialog->autorelease();
  dialog->parentLayer = parentLayer;
  dialog->delegate = delegate;
  dialog->type = type;
  dialog->build(title, message, shown);
  return dialog;
}

// The texts and buttons are made first because the panel's height depends on theirs. All four
// buttons are created, and those not asked for are hidden at the end.
void Dialog::build(const std::string& title, const std::string& message, Buttons shown) {
  const Size win = Director::getInstance()->getWinSize();
  const float W = win.width, H = win.height;
  const std::string& font = GlobalVariables::getInstance()->uiBitmapFont;

  setSwallowsTouches(true);
  setTouchEnabled(true);
  clickedButton = 0;

  addChild(Backdrop::create(kBackdrop));

  panel = Scale9Sprite::createWithSpriteFrameName("button3.png");

  titleLabel = BitmapLabel::create(title, font, W / 2, TextHAlignment::CENTER);
  titleLabel->setAnchorPoint(Vec2(0.5f, 1));
  titleLabel->setColor(kPurple);
  titleLabel->setScale(1.2f);

  messageLabel = BitmapLabel::create(message, font, 2 * W / 3, TextHAlignment::CENTER);
  messageLabel->setAnchorPoint(Vec2(0.5f, 1));
  messageLabel->setColor(kGrey);
  messageLabel->setScale(0.8f);

  i18n* strings = i18n::getInstance();
  for (int i = 0; i < 4; ++i) {
    QVX_ClickSprite* button = QVX_ClickSprite::createWithScale9SpriteOK("button3.png", kButtonSize);
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (button->background) button->background->setColor(kButtonStyles[i].background);
    button->addTextLabel(strings->getString(kButtonStyles[i].captionKey), font, kButtonStyles[i].caption);
    buttons[i] = button;
  }

  panel->addChild(titleLabel);
  panel->addChild(messageLabel);
  for (QVX_ClickSprite* button : buttons) panel->addChild(button);

  // Rows of at most two buttons, so that none overlap: no on the left, then rate, then yes (the
  // answer the dialog asks for on the right); cancel alone in the bottom row. A lone button sits
  // in the middle, a pair at a quarter and three quarters of the panel's width.
  std::vector<std::vector<QVX_ClickSprite*>> rows;
  std::vector<QVX_ClickSprite*> row;
  for (auto [button, isShown] : {std::pair{buttons[1], shown.no}, {buttons[3], shown.rate}, {buttons[0], shown.yes}}) {
    if (!isShown) continue;
    row.push_back(button);
    // The exchange hands over the full pair and leaves the row empty for the next button. With no,
    // rate and yes shown, the first row is no and rate, and yes follows alone.
    if (row.size() == 2) rows.push_back(std::exchange(row, {}));
  }
  // Keeps at least one row, if need be an empty one, so that the unsigned rows.size() - 1 below
  // cannot wrap around.
  if (!row.empty() || rows.empty()) rows.push_back(row);
  if (shown.cancel) rows.push_back({buttons[2]});

  const float buttonHeight = buttons[0]->getContentSize().height;
  // Two rows of buttons 57 high need 2 * 57 + 15 = 129.
  const float rowsHeight = rows.size() * buttonHeight + (rows.size() - 1) * 15;
  const float PW = 2 * W / 3 + 40;
  const float PH =
      titleLabel->getContentSize().height + 30 + messageLabel->getContentSize().height + 15 + rowsHeight + 30 + 60;
  panel->setPreferredSize(Size(PW, PH));

  titleLabel->setPosition(PW / 2, PH - 30);
  messageLabel->setPosition(PW / 2, titleLabel->getPositionY() - titleLabel->getContentSize().height - 30);

  // Rows are placed from the bottom up, which is why the loop runs backwards and cancel ends
  // lowest. With buttons 57 high the first centre is at 58 and the next at 130.
  float rowY = std::trunc(buttonHeight / 2 + 30);
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    if (it->size() == 1) it->front()->setPosition(PW / 2, rowY);
    if (it->size() == 2) {
      (*it)[0]->setPosition(PW / 4, rowY);
      (*it)[1]->setPosition(3 * PW / 4, rowY);
    }
    rowY = std::trunc(rowY + buttonHeight + 15);
  }

  buttons[0]->setVisible(shown.yes);
  buttons[1]->setVisible(shown.no);
  buttons[2]->setVisible(shown.cancel);
  buttons[3]->setVisible(shown.rate);

  panel->setAnchorPoint(Vec2(0.5f, 0.5f));
  // Starts with the centre a full panel height above the top edge, so that no part of it shows
  // before the slide.
  panel->setPosition(W / 2, H + PH);
  addChild(panel);

  panel->runAction(EaseBackOut::create(MoveTo::create(0.3f, Vec2(W / 2, H / 2))));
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
  DialogUtils::getInstance()->dialogGone(this);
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
  // parentLayer is still read after the removal, so the object must live to the end of this
  // method.
  RefPtr<Dialog> keepAlive(this);  // removal below may drop the last other reference
  // Told before the delegate, so that during dialogClosed this dialog no longer counts as the one
  // that is up.
  DialogUtils::getInstance()->dialogGone(this);
  if (delegate) delegate->dialogClosed(type, clickedButton);
  removeFromParentAndCleanup(true);
  if (parentLayer) parentLayer->setTouchEnabled(true);
}
