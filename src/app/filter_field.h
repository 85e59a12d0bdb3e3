#pragma once
// A one-line field that holds what the reader types, or a grey hint while it is empty, with a
// caret after the text. It takes no keys itself: its page hands it typed text and deletions.
#include <functional>
#include <string>

#include "engine/scene/label_bitmap.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "state/theme_colors.h"

class FilterField : public engine::Node {
 public:
  // A field of `size` (origin at its bottom left) drawn in the bitmap font `font`.
  static FilterField* create(const engine::Size& size, const std::string& font, const std::string& hint);
  const char* kind() const override { return "filterfield"; }

  void setHint(const std::string& hint);
  // The text's and the hint's colours, and the field's surface, from the theme.
  void useColors(const ThemeColors& colors);
  const std::string& getText() const { return text; }
  // Appends typed text (UTF-8).
  void type(const std::string& typed);
  // Takes off the last character (a whole UTF-8 sequence); false when the field was empty.
  bool deleteLast();
  void clear();
  // Called with the new text after every change.
  std::function<void(const std::string&)> onChanged;

 private:
  FilterField() = default;
  void show();

  std::string text, hint;
  engine::Color3B textColor, hintColor;
  engine::Scale9Sprite* background = nullptr;
  engine::BitmapLabel* label = nullptr;
  engine::BitmapLabel* caret = nullptr;
};
