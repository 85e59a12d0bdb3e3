#include "dialogs/toast.h"

#include <algorithm>

#include "dialogs/dialog.h"
#include "engine/run/director.h"
#include "engine/scene/actions.h"

using namespace engine;

namespace {
// The panel's foot rests this far above the window's bottom: near the edge where readers look for
// such a note, clear of the text in the middle and of the recitation panel (168 points) with the
// "back to the recited ayah" button above it.
constexpr float kRestingFoot = 240;
}  // namespace

Toast* Toast::show(Layer* layer, float duration, const std::string& fntFile, const std::string& text, float scale,
                   const Surface& surface) {
  const Size win = Director::getInstance()->getWinSize();
  auto* toast = new Toast();
  toast->autorelease();
  toast->duration = duration;
  toast->parentLayer = layer;

  toast->panel = Scale9Sprite::createWithSpriteFrameName(surface.frame);
  toast->panel->setColor(surface.tint);

  // The text wraps at two thirds of the window as drawn, whatever its scale, and the panel fits
  // it as drawn.
  // Lines as long as in the app's narrowest window (614 points), however wide this one is.
  const float wrapWidth = 2 * std::min(win.width, 614.f) / 3 / scale;
  toast->label = BitmapLabel::create(text, fntFile, wrapWidth, TextHAlignment::CENTER);
  toast->label->setColor(surface.text);
  toast->label->setScale(scale);
  toast->label->setLineWidth(std::min(toast->label->getContentSize().width, wrapWidth));

  const Size unscaled = toast->label->getContentSize();
  const Size labelSize(unscaled.width * scale, unscaled.height * scale);
  const float textHeight = labelSize.height <= 40 ? 40 : labelSize.height;
  toast->panel->setPreferredSize(Size(labelSize.width + 40, textHeight + 40));
  toast->panel->setAnchorPoint(Vec2(0.5f, 0.5f));
  toast->label->setAnchorPoint(Vec2(0.5f, 0.5f));
  const Size panelSize = toast->panel->getContentSize();
  toast->label->setPosition(panelSize.width / 2, panelSize.height / 2);
  toast->panel->addChild(toast->label);
  toast->panel->setPosition(0, 0);
  toast->addChild(toast->panel);

  toast->setPosition(win.width / 2, -panelSize.height);
  layer->addChild(toast, kDialogZOrder);
  return toast;
}

void Toast::onEnter() {
  Node::onEnter();
  const Size win = Director::getInstance()->getWinSize();
  const float panelHeight = panel->getContentSize().height;
  const Vec2 resting(win.width / 2, kRestingFoot + panelHeight / 2);
  runAction(Sequence::create({MoveTo::create(0.3f, resting), DelayTime::create(duration),
                              MoveTo::create(0.3f, Vec2(win.width / 2, -panelHeight - 40)),
                              CallFunc::create([this] { closeFinish(); })}));
}

void Toast::closeFinish() {
  // Removal may drop the last reference while this method still runs, so it holds one of its own.
  RefPtr<Toast> keepAlive(this);
  removeFromParentAndCleanup(true);
}
