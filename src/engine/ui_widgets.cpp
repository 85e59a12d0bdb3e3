// The layout's widgets: touch handling shared by all of them, buttons, images, text and panels.
#include <cassert>

#include "engine/director.h"
#include "engine/layout.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine::ui {

namespace {

// The frame for a widget image: from the frame cache, or for LOCAL a whole image file, which is
// then registered in the frame cache under its file name.
SpriteFrame* frameFor(const std::string& name, TextureResType type) {
  if (name.empty()) return nullptr;
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  if (SpriteFrame* frame = frames->getSpriteFrameByName(name)) return frame;
  if (type == TextureResType::LOCAL) {
    if (Texture* texture = TextureCache::getInstance()->addImage(name)) {
      Size size(static_cast<float>(texture->width()), static_cast<float>(texture->height()));
      SpriteFrame* frame = SpriteFrame::create(texture, Rect(0, 0, size.width, size.height), Vec2(), size);
      frame->name = name;
      frames->addSpriteFrame(frame, name);
      return frame;
    }
  }
  logWarn("widget image not found: %s", name.c_str());
  return nullptr;
}

// True when `world` lies inside every clipping ancestor of `node` (clipping nodes and lists).
bool insideEnclosingClips(const Node* node, const Vec2& world) {
  for (const Node* p = node->getParent(); p; p = p->getParent()) {
    if (auto* clip = dynamic_cast<const ClippingRectNode*>(p)) {
      if (!clip->getClippingRegion().containsPoint(clip->convertToNodeSpace(world))) return false;
    } else if (auto* list = dynamic_cast<const ListView*>(p)) {
      const Size& s = list->getContentSize();
      if (!Rect(0, 0, s.width, s.height).containsPoint(list->convertToNodeSpace(world))) return false;
    }
  }
  return true;
}

}  // namespace

// --- Widget --------------------------------------------------------------------------------

Widget::Widget() { anchor_ = Vec2(0.5f, 0.5f); }

void Widget::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  updateListener();
}

// A widget listens only while it is in the running scene and touch enabled.
void Widget::updateListener() {
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  bool wanted = touchEnabled_ && running_;
  if (wanted && !listener_) {
    listener_ = TouchListener::create();
    listener_->swallowTouches = true;
    listener_->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t) { onTouchEnded(t, false); };
    listener_->onTouchCancelled = [this](Touch* t) { onTouchEnded(t, true); };
    dispatcher->addListenerWithSceneGraphPriority(listener_.get(), this);
  } else if (!wanted && listener_) {
    dispatcher->removeListener(listener_.get());
    listener_.reset();
  }
}

void Widget::onEnter() {
  Node::onEnter();
  updateListener();
}

void Widget::onExit() {
  Node::onExit();
  if (pressed_) {
    pressed_ = false;
    onPressStateChanged(false);
  }
  updateListener();
}

bool Widget::hitTest(const Vec2& world) const {
  if (!isEffectivelyVisible()) return false;
  Vec2 local = convertToNodeSpace(world);
  if (!Rect(0, 0, contentSize_.width, contentSize_.height).containsPoint(local)) return false;
  return insideEnclosingClips(this, world);
}

void Widget::report(TouchEventType type) {
  if (!callback_) return;
  // The callback may remove this widget from the scene; keep it alive until it returns.
  RefPtr<Widget> keepAlive(this);
  TouchCallback callback = callback_;
  callback(this, type);
}

bool Widget::onTouchBegan(Touch* touch) {
  if (!enabled_ || !touchEnabled_ || !hitTest(touch->location)) return false;
  pressed_ = true;
  onPressStateChanged(true);
  report(TouchEventType::BEGAN);
  return true;
}

void Widget::onTouchMoved(Touch* touch) {
  bool inside = hitTest(touch->location);
  if (inside != pressed_) {
    pressed_ = inside;
    onPressStateChanged(inside);
  }
  report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, bool cancelled) {
  bool inside = !cancelled && hitTest(touch->location);
  if (pressed_) {
    pressed_ = false;
    onPressStateChanged(false);
  }
  report(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

// --- Button --------------------------------------------------------------------------------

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
  pressedFrame_ = frameFor(pressed, type) ? pressed : "";
  disabledFrame_ = frameFor(disabled, type) ? disabled : "";
  type_ = type;
  loadTextureNormal(normal, type);
}

void Button::loadTextureNormal(const std::string& frameName, TextureResType type) {
  normalFrame_ = frameName;
  type_ = type;
  SpriteFrame* frame = frameFor(frameName, type);
  if (!frame) return;
  if (!face_) face_ = RefPtr<Scale9Sprite>::adopt(new Scale9Sprite());
  face_->setSpriteFrame(frame);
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
    titleLabel_->setColor(titleColor_);
    addChild(titleLabel_, 1);
  }
}

void Button::setTitleFontName(const std::string& fntFile) {
  titleFont_ = fntFile;
  if (titleLabel_) {
    titleLabel_->setBMFontFilePath(fntFile);
  } else {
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
    if (SpriteFrame* frame = frameFor(wanted, type_)) face_->setSpriteFrame(frame);
  }
  face_->setContentSize(contentSize_);
  face_->setColor(color_);
  face_->draw(r, nodeToWorld, opacity);
}

// --- TextBMFont ----------------------------------------------------------------------------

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

// --- ImageView -----------------------------------------------------------------------------

ImageView* ImageView::create(const std::string& frame, TextureResType type) {
  auto* image = new ImageView();
  image->loadTexture(frame, type);
  image->autorelease();
  return image;
}

void ImageView::loadTexture(const std::string& frameName, TextureResType type) {
  SpriteFrame* frame = frameFor(frameName, type);
  if (!frame) return;
  if (!image_) image_ = RefPtr<Scale9Sprite>::adopt(new Scale9Sprite());
  image_->setSpriteFrame(frame);
  applyInsets();
  setContentSize(frame->getContentSize());
}

void ImageView::setScale9Enabled(bool enabled) {
  scale9_ = enabled;
  applyInsets();
}

// Without nine-slice the whole image stretches: no caps at all.
void ImageView::applyInsets() {
  if (!image_) return;
  if (scale9_) {
    image_->setSpriteFrame(image_->getSpriteFrame());  // back to the frame's own insets
  } else {
    image_->setCapInsets(Rect(0, 0, 0, 0));
  }
}

const std::string& ImageView::getFrameName() const {
  static const std::string kNone;
  return image_ ? image_->getSpriteFrameName() : kNone;
}

void ImageView::draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) {
  if (!image_) return;
  image_->setContentSize(contentSize_);
  image_->setColor(color_);
  image_->draw(r, nodeToWorld, opacity);
}

// --- Panel ---------------------------------------------------------------------------------

Panel* Panel::create() {
  auto* panel = new Panel();
  panel->anchor_ = Vec2(0, 0);
  panel->autorelease();
  return panel;
}

void Panel::draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) {
  if (!hasBackground_) return;
  Color4B c = background_;
  c.a = static_cast<uint8_t>(c.a * opacity / 255);
  r.fillRect(nodeToWorld, Rect(0, 0, contentSize_.width, contentSize_.height), c);
}

}  // namespace engine::ui
