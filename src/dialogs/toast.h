#pragma once
// A small panel with one text that slides up from the bottom of the screen to rest above the
// recitation panel's place, stays for a while and slides out at the bottom, then removes itself.
// It takes no input.
#include <string>

#include "engine/scene/label_bitmap.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "state/theme_colors.h"

class Toast : public engine::Node {
 public:
  // Builds the toast on `surface` and adds it to the layer.
  static Toast* show(engine::Layer* layer, float duration, const std::string& fntFile, const std::string& text,
                     float scale, const Surface& surface);
  const char* kind() const override { return "toast"; }
  void onEnter() override;
  engine::Scale9Sprite* getPanel() const { return panel; }
  engine::BitmapLabel* getLabel() const { return label; }

 private:
  void closeFinish();
  engine::Scale9Sprite* panel = nullptr;
  engine::BitmapLabel* label = nullptr;
  engine::Layer* parentLayer = nullptr;  // not owned
  float duration = 0;
};
