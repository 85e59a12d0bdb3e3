#pragma once
// A layout image widget: a sprite frame, whole or nine-sliced.
#include <string>

#include "engine/base/ref.h"
#include "engine/scene/sprite.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class ImageView : public Widget {
 public:
  static ImageView* create(const std::string& frame, TextureResType type = TextureResType::PLIST);
  const char* kind() const override { return "image"; }
  void loadTexture(const std::string& frame, TextureResType type = TextureResType::PLIST);
  // Nine-slice stretching to the content size (layout "scale9": true).
  void setScale9Enabled(bool enabled);
  const std::string& getFrameName() const;
  void draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) override;

 private:
  void applyInsets();
  RefPtr<Scale9Sprite> image_;
  bool scale9_ = false;
};

}  // namespace engine::ui
