#pragma once
// The menu of one ayah: a small panel with a title and a column of entries, opened near the point
// it was asked at (a right-click, a long press, or a key) and kept inside the window. A tap on an
// entry closes the menu and does what the entry says; a tap, a right-click or the wheel anywhere
// else only closes it. The entries are buttons, so the focus ring goes round them while it is open.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/input.h"
#include "engine/scene/layer.h"
#include "state/theme_colors.h"

class AyahMenu {
 public:
  struct Entry {
    std::string name;  // the entry's node name, for scripts ("Entry_Copy")
    std::string caption;
    std::function<void()> chosen;
  };
  // Drawn on `layer` in the bitmap font `uiFont`.
  AyahMenu(engine::Layer& layer, std::string uiFont);
  ~AyahMenu();

  // Opens in the theme's colours with its top left corner at `at` (world coordinates), or on the
  // other side of it where the window ends; a menu already open is replaced.
  void open(const std::string& title, std::vector<Entry> entries, engine::Vec2 at, const ThemeColors& colors);
  void close();
  bool isOpen() const { return panel_ != nullptr; }
  // The whole-window node the menu is drawn and heard on; hidden while the menu is closed.
  engine::Node& node() const { return *root_; }
  // The panel's size and place, in world coordinates; empty while closed.
  engine::Rect bounds() const;

 private:
  engine::Layer& layer_;
  std::string uiFont_;
  engine::RefPtr<engine::Node> root_;
  engine::Node* panel_ = nullptr;  // a child of root_ while open
  engine::RefPtr<engine::TouchListener> outside_;
};
