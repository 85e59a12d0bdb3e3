#pragma once
// A layout text widget in a bitmap font.
#include <string>

#include "engine/scene/label_bitmap.h"
#include "engine/ui/widget.h"

namespace engine::ui {

// Text in a bitmap font; the label underneath is reachable for line width and alignment.
class TextBMFont : public Widget {
 public:
  static TextBMFont* create(const std::string& text, const std::string& fntFile);
  const char* kind() const override { return "text"; }
  void setString(const std::string& text);
  const std::string& getString() const;
  BitmapLabel* getVirtualRenderer() const { return label_; }
  // The colour tints the text.
  void setColor(const Color3B& c) override;
  void adaptSizeToContent() override;
  void visit(Renderer& r, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;

 private:
  BitmapLabel* label_ = nullptr;  // child
};

}  // namespace engine::ui
