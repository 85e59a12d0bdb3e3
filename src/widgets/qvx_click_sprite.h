#pragma once
// A simple button: a sprite that may carry a stretched nine-slice background and a centred
// bitmap-font caption, and answers whether a touch location hits it. It handles no touches
// itself; its owner listens and asks isClicked().
#include <string>

#include "engine/scene/label_bitmap.h"
#include "engine/scene/sprite.h"

class QVX_ClickSprite : public engine::Sprite {
 public:
  static QVX_ClickSprite* create();
  // Background from an atlas frame stretched to `size`, centred in the button; content size = size.
  static QVX_ClickSprite* createWithScale9SpriteOK(const std::string& frameName, const engine::Size& size);

  const char* kind() const override { return "clicksprite"; }

  // Replaces any caption with a new one centred on the button, shrunk when wider than the button.
  void addTextLabel(const std::string& text, const std::string& fntFile, const engine::Color3B& color);

  // True when the world point lies in the button's content rectangle (edges included) and the
  // button itself is visible (its parents' visibility is not considered).
  bool isPointContain(const engine::Vec2& worldPoint) const;
  virtual bool isClicked(const engine::Vec2& worldPoint) const;

  engine::Scale9Sprite* background = nullptr;  // child, or null
  engine::BitmapLabel* textLabel = nullptr;    // child, or null
};
