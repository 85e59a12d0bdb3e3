#include "render/ayah_style.h"

#include "state/global_variables.h"

engine::Color3B AyahStyle::colorOf(int type) const {
  if (type < 0 || type >= static_cast<int>(tajweedColors.size())) return tajweedColors[0];
  return tajweedColors[static_cast<std::size_t>(type)];
}

AyahStyle ayahStyleOf(const GlobalVariables& g) {
  const ReaderSettings& s = g.settings;
  AyahStyle style;
  style.arabicZoom = s.arabicZoom;
  style.latinZoom = s.latinZoom;
  style.showTransliteration = s.showTransliteration;
  style.showTranslation = s.showTranslation;
  style.latinTranslation = g.isLatinTranslation();
  style.mushafType = s.mushafType;
  style.numberFont = g.uiBitmapFont;
  style.translationTtfFont = g.translationTtfFont;
  style.latinFont = g.latinBitmapFont;
  style.transliterationFont = g.transliterationFont();
  style.colors = &g.colors();
  const ThemeColors& c = *style.colors;
  auto rule = [&](bool on, int type) { return s.tajweed && on ? c.tajweed[type] : c.arabic; };
  style.tajweedColors = {c.arabic,         rule(s.madd246, 1), rule(s.madd5, 2),
                         rule(s.madd6, 3), rule(s.idgham, 4),  rule(s.idghambilaghunnah, 5),
                         rule(s.ikhfa, 6), rule(s.iqlab, 7),   rule(s.qalqalah, 8)};
  return style;
}
