// Buttons: a nine-sliced face per state and a caption.
#include "engine/ui/button.h"

namespace engine::ui {

// Keeps one nine-sliced face and swaps its frame while drawing: the enabled and pressed flags
// choose a frame name, and draw looks that frame up when the face shows another. Loading fills the
// names and the resource type those lookups use. The caption is a child label, made once text and
// font are both known, in whichever order they arrive.
Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
  auto* button = new Button();
  button->touchEnabled_ = true;
  button->loadTextures(normal, pressed, disabled, type);
  button->autorelease();
  return button;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
  // A state whose frame is missing shows the normal frame (logged once, here).
  pressedFrame_ = widgetImageFrame(pressed, type) ? pressed : "";
  disabledFrame_ = widgetImageFrame(disabled, type) ? disabled : "";
  type_ = type;
  loadTextureNormal(normal, type);
}

// A missing frame keeps the earlier face and size; with no face yet, draw paints nothing.
void Button::loadTextureNormal(const std::string& frameName, TextureResType type) {
  normalFrame_ = frameName;
  type_ = type;
  SpriteFrame* frame = widgetImageFrame(frameName, type);
  if (!frame) return;
  if (!face_) face_ = RefPtr<Scale9Sprite>::adopt(new Scale9Sprite());
  face_->setSpriteFrame(frame);
  // Takes the frame's natural size, so a caller's own size must be set after loading.
  setContentSize(frame->getContentSize());
}

void Button::setContentSize(const Size& s) {
  Widget::setContentSize(s);
  if (titleLabel_) titleLabel_->setPosition(s.width / 2, s.height / 2);
}

void Button::setTitleText(const std::string& text) {
  title_ = text;
  if (titleLabel_) {
    titleLabel_->setString(text);
  } else if (!titleFont_.empty() && !text.empty()) {
    titleLabel_ = BitmapLabel::create(text, titleFont_, 0, TextHAlignment::CENTER);
    titleLabel_->setAnchorPoint(Vec2(0.5f, 0.5f));
    titleLabel_->setPosition(contentSize_.width / 2, contentSize_.height / 2);
    // The colour may have been set before there was a label to take it.
    titleLabel_->setColor(titleColor_);
    addChild(titleLabel_, 1);
  }
}

void Button::setTitleFontName(const std::string& fntFile) {
  titleFont_ = fntFile;
  if (titleLabel_) {
    titleLabel_->setBMFontFilePath(fntFile);
  } else {
    // Retries with the stored text, which may have come before the font.
    setTitleText(title_);
  }
}

void Button::setTitleColor(const Color3B& c) {
  titleColor_ = c;
  if (titleLabel_) titleLabel_->setColor(c);
}

const std::string& Button::getCurrentFrameName() const {
  if (!enabled_ && !disabledFrame_.empty()) return disabledFrame_;
  if (pressed_ && !pressedFrame_.empty()) return pressedFrame_;
  return normalFrame_;
}

void Button::draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) {
  if (!face_) return;
  const std::string& wanted = getCurrentFrameName();
  if (face_->getSpriteFrameName() != wanted) {
    // If the lookup fails, the face keeps its last frame.
    if (SpriteFrame* frame = widgetImageFrame(wanted, type_)) face_->setSpriteFrame(frame);
  }
  face_->setContentSize(contentSize_);
  face_->setColor(color_);
  face_->draw(r, nodeToWorld, opacity);
}

}  // namespace engine::ui
