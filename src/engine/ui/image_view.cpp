// Image widgets.
#include "engine/ui/image_view.h"

namespace engine::ui {

// Shows one sprite frame stretched to the widget's size, either nine-sliced or whole. Loading a
// frame and toggling the slicing both end in applyInsets, so the two calls work in either order.
ImageView* ImageView::create(const std::string& frame, TextureResType type) {
  auto* image = new ImageView();
  image->loadTexture(frame, type);
  image->autorelease();
  return image;
}

void ImageView::loadTexture(const std::string& frameName, TextureResType type) {
  SpriteFrame* frame = widgetImageFrame(frameName, type);
  if (!frame) return;
  if (!image_) image_ = RefPtr<Scale9Sprite>::adopt(new Scale9Sprite());
  image_->setSpriteFrame(frame);
  // A new frame brings its own insets, so the slicing choice is applied again after it.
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
  // Static, so the returned reference stays valid when there is no image.
  static const std::string kNone;
  return image_ ? image_->getSpriteFrameName() : kNone;
}

void ImageView::draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) {
  if (!image_) return;
  image_->setContentSize(contentSize_);
  image_->setColor(color_);
  image_->draw(r, nodeToWorld, opacity);
}

}  // namespace engine::ui
