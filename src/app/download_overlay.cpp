#include "app/download_overlay.h"

#include "app/app_context.h"
#include "engine/run/director.h"
#include "engine/scene/actions.h"
#include "engine/scene/backdrop.h"
#include "engine/scene/input.h"
#include "state/global_variables.h"
#include "state/i18n.h"
#include "widgets/qvx_click_sprite.h"

using namespace engine;

namespace {
const Size kCancelSize(188, 57);
// Above the pages, below dialogs and toasts.
constexpr int kOverlayZOrder = 100;
}  // namespace

DownloadOverlay::DownloadOverlay(Layer& layer, const AppContext& app) : app_(app) {
  const Size win = Director::getInstance()->getWinSize();
  root_ = Node::create();
  root_->setName("DownloadOverlay");
  root_->setContentSize(win);
  root_->setVisible(false);
  root_->addChild(Backdrop::create(app.globals.colors().backdrop));
  layer.addChild(root_, kOverlayZOrder);
  TouchListener* blocker = TouchListener::create();
  blocker->swallowTouches = true;
  blocker->onTouchBegan = [](Touch*) { return true; };
  blocker->onScroll = [](Vec2, float) { return true; };  // and the wheel
  Director::getInstance()->getEventDispatcher()->addListenerWithSceneGraphPriority(blocker, root_);

  wheel_ = Sprite::createWithSpriteFrameName("loading.png");
  wheel_->setAnchorPoint(Vec2(0.5f, 0.5f));
  wheel_->setPosition(win.width / 2, win.height / 2);
  root_->addChild(wheel_);

  status_ =
      BitmapLabel::create(app.strings.getString("loading"), app.globals.uiBitmapFont, 500, TextHAlignment::CENTER);
  status_->setAnchorPoint(Vec2(0.5f, 1.0f));
  status_->setPosition(win.width / 2, win.height / 2 - 50);
  root_->addChild(status_);
  buildCancelButton();
}

void DownloadOverlay::buildCancelButton() {
  const Size win = Director::getInstance()->getWinSize();
  cancel_ = QVX_ClickSprite::createWithScale9SpriteOK(app_.globals.colors().softButton.frame, kCancelSize);
  cancel_->setAnchorPoint(Vec2(0.5f, 0.5f));
  cancel_->setPosition(win.width / 2, win.height / 2 - 160);
  themeChanged();
  cancel_->setVisible(false);
  root_->addChild(cancel_);

  // The button answers only while it shows, which is only while a download that can be cancelled
  // runs.
  TouchListener* listener = TouchListener::create();
  listener->swallowTouches = true;
  listener->onTouchBegan = [this](Touch* touch) { return cancel_->isClicked(touch->getLocation()); };
  listener->onTouchEnded = [this](Touch* touch) {
    if (cancel_->isClicked(touch->getLocation())) backPressed();
  };
  Director::getInstance()->getEventDispatcher()->addListenerWithSceneGraphPriority(listener, cancel_);
}

void DownloadOverlay::show(std::function<void()> onCancel) {
  onCancel_ = std::move(onCancel);
  root_->setVisible(true);
  cancel_->setVisible(static_cast<bool>(onCancel_));
  wheel_->runAction(RepeatForever::create(RotateBy::create(0.2f, 360)));
}

void DownloadOverlay::hide() {
  root_->setVisible(false);
  cancel_->setVisible(false);
  wheel_->stopAllActions();
  onCancel_ = nullptr;
}

bool DownloadOverlay::isShown() const { return root_->isVisible(); }

void DownloadOverlay::setStatus(const std::string& text) { status_->setString(text); }

void DownloadOverlay::backPressed() {
  if (!isShown() || !onCancel_) return;
  const std::function<void()> cancel = onCancel_;  // the cancel hides the overlay, which drops onCancel_
  cancel();
}

void DownloadOverlay::languageChanged() {
  status_->setString(app_.strings.getString("loading"));
  themeChanged();
}

void DownloadOverlay::themeChanged() {
  const Surface& surface = app_.globals.colors().softButton;
  if (cancel_->background) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(surface.frame)) {
      cancel_->background->setSpriteFrame(frame);
    }
    cancel_->background->setColor(surface.tint);
  }
  cancel_->addTextLabel(app_.strings.getString("cancel"), app_.globals.uiBitmapFont, surface.text);
}
