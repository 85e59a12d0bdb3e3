#pragma once
// A layout button: sprite frames per state and an optional caption.
#include <string>

#include "engine/base/ref.h"
#include "engine/scene/label_bitmap.h"
#include "engine/scene/sprite.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// Button with normal / pressed / disabled sprite frames; ended is reported only when the touch
// ends inside it (otherwise cancelled).
class Button : public Widget {
 public:
  static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                        TextureResType type = TextureResType::PLIST);
  const char* kind() const override { return "button"; }
  void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                    TextureResType type = TextureResType::PLIST);
  void loadTextureNormal(const std::string& frame, TextureResType type = TextureResType::PLIST);
  const std::string& getNormalFrameName() const { return normalFrame_; }
  // The frame of the current state: disabled, pressed or normal (a state without a frame shows normal).
  const std::string& getCurrentFrameName() const;
  // Optional caption drawn in the middle (layout "title"), in a bitmap font ("titleFont").
  void setTitleText(const std::string& text);
  const std::string& getTitleText() const { return title_; }
  void setTitleFontName(const std::string& fntFile);
  void setTitleColor(const Color3B& c);
  BitmapLabel* getTitleRenderer() const { return titleLabel_; }
  void setContentSize(const Size& s) override;
  void draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) override;

 protected:
  std::string normalFrame_, pressedFrame_, disabledFrame_;
  TextureResType type_ = TextureResType::PLIST;
  RefPtr<Scale9Sprite> face_;  // current frame, stretched to the content size when the layout sizes it
  std::string title_, titleFont_;
  Color3B titleColor_;
  BitmapLabel* titleLabel_ = nullptr;  // child, made once text and font are both known
};

}  // namespace engine::ui
