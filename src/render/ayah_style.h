#pragma once
// How the reading list draws an ayah: the zooms, the lines shown, the glyph set's mark anchoring,
// the fonts, the theme's colours and the tajweed colours. The views are given it instead of reading the settings; the
// list's owner keeps it and brings it up to date before the items are bound.
#include <array>
#include <string>

#include "engine/base/types.h"
#include "state/theme_colors.h"

class GlobalVariables;

struct AyahStyle {
  float arabicZoom = 1.0f;
  float latinZoom = 0.8f;
  bool showTransliteration = true;
  bool showTranslation = true;
  bool latinTranslation = true;  // in Latin letters: drawn with the bitmap font, else with TrueType
  int mushafType = 1;            // 1: reading marks anchored at their foot, else at their middle
  std::string numberFont;        // the ayah number in its badge
  std::string translationTtfFont, latinFont, transliterationFont;
  // The theme's colours: the lines' texts, the selected ayah's panel, the range's bar.
  const ThemeColors* colors = &themeColors(Theme::Day);
  // By tajweed type code 0..8; the theme's letter colour for a rule switched off and for code 0.
  std::array<engine::Color3B, 9> tajweedColors{};

  // The colour of a glyph of tajweed type `type`; that of code 0 for an unknown code.
  engine::Color3B colorOf(int type) const;
};

// The style that the reader's settings and the app's fonts and colours give.
AyahStyle ayahStyleOf(const GlobalVariables& globals);
