#pragma once
// What the header shows of a recitation that plays or is paused while its panel is closed: a
// button that pauses it or plays on, and the number of the ayah being recited (during the
// opening formula, the ayah it comes before), which opens the panel when tapped.
#include <functional>

#include "engine/ui/button.h"

struct AppContext;

class RecitationIndicator {
 public:
  RecitationIndicator(engine::Node& header, const AppContext& app, std::function<void()> playOrPause,
                      std::function<void()> openPanel);

  void show(int ayah, bool paused);
  void hide();
  bool isShown() const { return toggle_->isVisible(); }
  engine::ui::Button* toggleButton() const { return toggle_; }
  engine::ui::Button* ayahButton() const { return ayah_; }

 private:
  const AppContext& app_;
  engine::ui::Button* toggle_ = nullptr;
  engine::ui::Button* ayah_ = nullptr;
};
