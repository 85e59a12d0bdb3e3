/*
 * Builds a button from an optional stretched background and a caption, and tests world points
 * against its content size. That size also places and shrinks the caption, so it must be set
 * before addTextLabel(); a later change does not lay the caption out again.
 */
#include "widgets/qvx_click_sprite.h"

using namespace engine;

namespace {
constexpr float kCaptionMargin = 10;
}  // namespace

QVX_ClickSprite* QVX_ClickSprite::create() {
  auto* sprite = new QVX_ClickSprite();
  if (!sprite->init()) {
    delete sprite;
    return nullptr;
  }
  // The caller gets no reference of its own: the button has to be added to a parent or retained to
  // stay alive.
  sprite->autorelease();
  return sprite;
}

QVX_ClickSprite* QVX_ClickSprite::createWithScale9SpriteOK(const std::string& frameName, const Size& size) {
  QVX_ClickSprite* sprite = create();
  if (!sprite) return nullptr;
  sprite->background = Scale9Sprite::createWithSpriteFrameName(frameName);
  if (sprite->background) {
    sprite->background->setPreferredSize(size);
    sprite->background->setAnchorPoint(Vec2(0.5f, 0.5f));
    sprite->background->setPosition(size.width * 0.5f, size.height * 0.5f);
    sprite->addChild(sprite->background);
  }
  // Set even when the frame gave no background, so the button can still be hit and carry a
  // caption.
  sprite->setContentSize(size);
  return sprite;
}

void QVX_ClickSprite::addTextLabel(const std::string& text, const std::string& fntFile, const Color3B& color) {
  if (textLabel) {
    textLabel->removeFromParentAndCleanup(true);
    // Cleared before the new label is made, because creation can fail and the old pointer must not
    // remain.
    textLabel = nullptr;
  }
  textLabel = BitmapLabel::create(text, fntFile, 0, TextHAlignment::LEFT);
  if (!textLabel) return;
  textLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
  const Size& size = getContentSize();
  textLabel->setPosition(size.width * 0.5f, size.height * 0.5f);
  // A caption wider than the button is shrunk to fit it, with a margin on either side.
  const float room = size.width - 2 * kCaptionMargin;
  const float captionWidth = textLabel->getContentSize().width;
  // A button 200 wide leaves room for 180, so a caption 240 wide is scaled to 0.75. At a width of
  // 20 or less there is no room and the scale stays as it is.
  if (room > 0 && captionWidth > room) textLabel->setScale(room / captionWidth);
  textLabel->setColor(color);
  addChild(textLabel);
}

bool QVX_ClickSprite::isPointContain(const Vec2& worldPoint) const {
  const Vec2 local = convertToNodeSpace(worldPoint);
  const Size& size = getContentSize();
  return Rect(0, 0, size.width, size.height).containsPoint(local) && isVisible();
}

bool QVX_ClickSprite::isClicked(const Vec2& worldPoint) const { return isPointContain(worldPoint) && isVisible(); }
