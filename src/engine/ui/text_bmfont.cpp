// Text widgets in a bitmap font.
#include "engine/ui/text_bmfont.h"

namespace engine::ui {

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
  auto* widget = new TextBMFont();
  widget->label_ = BitmapLabel::create(text, fntFile);
  widget->label_->setAnchorPoint(Vec2(0, 0));
  widget->addChild(widget->label_);
  widget->adaptSizeToContent();
  widget->autorelease();
  return widget;
}

void TextBMFont::setString(const std::string& text) {
  label_->setString(text);
  adaptSizeToContent();
}

const std::string& TextBMFont::getString() const { return label_->getString(); }

void TextBMFont::setColor(const Color3B& c) {
  Widget::setColor(c);
  label_->setColor(c);
}

void TextBMFont::adaptSizeToContent() {
  Rect box = label_->getBoundingBox();
  setContentSize(Size(box.maxX(), box.maxY()));
}

void TextBMFont::visit(Renderer& r, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
  // The label may have been changed directly (line width, alignment) since the last frame.
  adaptSizeToContent();
  Widget::visit(r, parentToWorld, parentOpacity);
}

}  // namespace engine::ui
