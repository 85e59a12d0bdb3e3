#pragma once
// Where the desktop window was and how it was shown, kept between runs: its normal frame (the
// size and position it returns to from maximised or full screen), and whether it was maximised or
// full screen. Stored as one settings value, "x,y,width,height,maximised,fullscreen".
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A rectangle in the desktop's window units, top-left origin (as SDL reports displays).
struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct WindowPlacement {
  ScreenRect frame;  // the normal frame; w and h at least 1
  bool maximised = false;
  bool fullScreen = false;

  // The settings key the placement is kept under.
  static constexpr const char* kSettingsKey = "window";

  // Nothing for a value that is not six comma-separated integers with a size of at least 1 x 1
  // (a stored value from elsewhere, or damaged).
  static std::optional<WindowPlacement> parse(const std::string& text);
  std::string format() const;

  // The placement moved onto the first of `displays` (the primary one) when its frame shows on
  // none of them by at least `kMinimumVisible` units each way, and shrunk to fit the display it
  // ends up on. Unchanged without displays.
  WindowPlacement fittedTo(const std::vector<ScreenRect>& displays) const;
  static constexpr int kMinimumVisible = 64;
};

}  // namespace engine
