// uiartgen: draws the UI sprite frames and writes them as one atlas.
// Usage: uiartgen OUT_DIR   (writes OUT_DIR/ui.png and OUT_DIR/ui.plist, and the same frames
// at two pixels per point as ui@2x.png and ui@2x.plist; then the same four files of the night
// theme's palette, named ui_night)
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "atlas_writer.h"
#include "backgrounds.h"
#include "controls.h"
#include "draw_kit.h"
#include "ornaments.h"

namespace {
// Every frame of the atlas, drawn at the current canvas scale; nothing when a font is missing.
std::optional<std::vector<art::Frame>> drawFrames() {
  std::vector<art::Frame> frames;
  auto add = [&](std::vector<art::Frame> more) {
    for (art::Frame& f : more) frames.push_back(std::move(f));
  };
  frames.push_back(art::chosenChoiceButton());
  frames.push_back(art::unchosenChoiceButton());
  frames.push_back(art::listRowPanel());
  frames.push_back(art::switchFrame(true));
  frames.push_back(art::switchFrame(false));
  frames.push_back(art::checkMark());
  frames.push_back(art::onDeviceMark());
  frames.push_back(art::bookmarkMark());
  frames.push_back(art::loadingSpinner());
  frames.push_back(art::ayahNumberBadge());
  auto formulas = art::openingFormulas();
  if (!formulas) return std::nullopt;
  add(std::move(*formulas));
  add(art::roundButtons());
  add(art::readButtons());
  add(art::backgroundsAndBars());
  add(art::titleOrnaments());
  return frames;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
    return 2;
  }
  for (auto [theme, name] : {std::pair{art::Theme::Day, "ui"}, std::pair{art::Theme::Night, "ui_night"}}) {
    art::setTheme(theme);
    for (int scale : {1, 2}) {
      art::setCanvasScale(scale);
      const auto frames = drawFrames();
      if (!frames || !art::writeAtlas(*frames, argv[1], name, scale)) return 1;
    }
  }
  return 0;
}
