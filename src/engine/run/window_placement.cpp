#include "engine/run/window_placement.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace engine {

namespace {

// How much of `frame` lies on `display`, each way.
int overlap(int start, int length, int displayStart, int displayLength) {
  return std::min(start + length, displayStart + displayLength) - std::max(start, displayStart);
}

bool showsOn(const ScreenRect& frame, const ScreenRect& display) {
  return overlap(frame.x, frame.w, display.x, display.w) >= WindowPlacement::kMinimumVisible &&
         overlap(frame.y, frame.h, display.y, display.h) >= WindowPlacement::kMinimumVisible;
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::parse(const std::string& text) {
  int values[6];
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 6; ++i) {
    auto [next, error] = std::from_chars(at, end, values[i]);
    if (error != std::errc() || next == at) return std::nullopt;
    at = next;
    if (i < 5) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
  }
  if (at != end) return std::nullopt;
  const auto flag = [](int v) { return v == 0 || v == 1; };
  if (values[2] < 1 || values[3] < 1 || !flag(values[4]) || !flag(values[5])) return std::nullopt;
  WindowPlacement p;
  p.frame = {values[0], values[1], values[2], values[3]};
  p.maximised = values[4] == 1;
  p.fullScreen = values[5] == 1;
  return p;
}

std::string WindowPlacement::format() const {
  char text[96];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d", frame.x, frame.y, frame.w, frame.h, maximised ? 1 : 0,
                fullScreen ? 1 : 0);
  return text;
}

WindowPlacement WindowPlacement::fittedTo(const std::vector<ScreenRect>& displays) const {
  if (displays.empty()) return *this;
  WindowPlacement fitted = *this;
  const auto home =
      std::find_if(displays.begin(), displays.end(), [&](const ScreenRect& d) { return showsOn(frame, d); });
  const ScreenRect& display = home != displays.end() ? *home : displays.front();
  ScreenRect& f = fitted.frame;
  f.w = std::min(f.w, display.w);
  f.h = std::min(f.h, display.h);
  if (home == displays.end()) {
    // Off every screen (a monitor that is gone): centred on the primary one.
    f.x = display.x + (display.w - f.w) / 2;
    f.y = display.y + (display.h - f.h) / 2;
  }
  return fitted;
}

}  // namespace engine
