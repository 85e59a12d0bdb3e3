#pragma once
// The reading page's colours in the day and the night theme: the page the text lies on, the
// selected ayah's panel, the text, and the colour of each tajweed rule.
//
// Night colours were chosen so that every text reads on the night page's lightest part, the
// selected ayah's panel, at 5:1 or more (above the 4.5:1 that body text needs, for the soft edges
// of small letters and the page's gradient). Each tajweed rule keeps its day hue and chroma (in
// OKLCH), so a reader knows the rule by its colour in both themes; where the day colour falls
// short of 5:1 its lightness is raised, in steps of 0.005, until it reaches it, giving up chroma
// only where the colour would leave sRGB. The day colours that already reach it stay as they are.
#include <array>

#include "engine/base/types.h"

enum class Theme { Day, Night };

struct ThemeColors {
  engine::Color3B pageTop, pageBottom;  // the page's background gradient
  engine::Color3B selectedAyah;         // the selected ayah's panel
  engine::Color3B arabic;               // letters of no tajweed rule, or with tajweed off
  engine::Color3B transliteration;
  engine::Color3B translation;
  std::array<engine::Color3B, 9> tajweed;  // by tajweed type 1..8; type 0 is `arabic`
};

const ThemeColors& themeColors(Theme theme);
