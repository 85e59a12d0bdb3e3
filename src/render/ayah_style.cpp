#include "render/ayah_style.h"

#include "state/global_variables.h"

engine::Color3B AyahStyle::colorOf(int type) const {
  if (type < 0 || type >= static_cast<int>(tajweedColors.size())) return engine::Color3B{0, 0, 0};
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
  const engine::Color3B black{0, 0, 0};
  auto rule = [&](bool on, engine::Color3B color) { return s.tajweed && on ? color : black; };
  style.tajweedColors = {black,
                         rule(s.madd246, g.colorMadd246),
                         rule(s.madd5, g.colorMadd5),
                         rule(s.madd6, g.colorMadd6),
                         rule(s.idgham, g.colorIdgham),
                         rule(s.idghambilaghunnah, g.colorIdghamBilaGhunnah),
                         rule(s.ikhfa, g.colorIkhfa),
                         rule(s.iqlab, g.colorIqlab),
                         rule(s.qalqalah, g.colorQalqalah)};
  return style;
}
