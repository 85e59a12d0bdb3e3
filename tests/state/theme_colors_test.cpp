// The night theme's colours against the backgrounds they are drawn on, by the contrast ratio of
// relative luminance (sRGB): body text needs 4.5:1.
#include "state/theme_colors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "contrast_ratio.h"

namespace {

TEST(ThemeColorsTest, EveryNightTextReadsOnEveryNightBackground) {
  const ThemeColors& night = themeColors(Theme::Night);
  struct Text {
    const char* name;
    engine::Color3B color;
  };
  std::vector<Text> texts = {
      {"arabic", night.arabic}, {"transliteration", night.transliteration}, {"translation", night.translation}};
  for (int type = 1; type <= 8; ++type) texts.push_back({"tajweed type", night.tajweed[type]});
  for (const auto& [name, background] :
       {std::pair{"page top", night.pageTop}, std::pair{"page bottom", night.pageBottom},
        std::pair{"selected ayah", night.selectedAyah}}) {
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_GE(testsupport::contrastRatio(texts[i].color, background), 5.0)
          << texts[i].name << " " << i << " on the " << name;
    }
  }
  EXPECT_EQ(night.tajweed[0], night.arabic);
}

// The interface's texts by night: those drawn on the atlas's panels (from the panel's top to its
// foot) and on the page, and each surface's text on its own colour ("kotak.png" is white, so the
// tint is the colour shown). The day's colours were measured on the day's captures.
TEST(ThemeColorsTest, EveryNightInterfaceTextReadsOnWhatItIsDrawnOn) {
  const ThemeColors& night = themeColors(Theme::Night);
  const engine::Color3B panelTop{44, 40, 54}, panelFoot{36, 33, 45};  // tools/art's night panel
  for (const auto& [name, color] :
       {std::pair{"accent", night.accent}, std::pair{"ink", night.ink}, std::pair{"soft ink", night.softInk},
        std::pair{"text", night.text}, std::pair{"secondary", night.secondary}, std::pair{"hint", night.hint}}) {
    for (engine::Color3B background : {panelTop, panelFoot, night.pageTop, night.page}) {
      EXPECT_GE(testsupport::contrastRatio(color, background), 4.5) << name;
    }
  }
  for (const auto& [name, surface] :
       {std::pair{"marked row", night.markedRow}, std::pair{"plain row", night.plainRow},
        std::pair{"strong button", night.strongButton}, std::pair{"soft button", night.softButton}}) {
    EXPECT_STREQ(surface.frame, "kotak.png") << name;
    EXPECT_GE(testsupport::contrastRatio(surface.text, surface.tint), 4.5) << name;
  }
}

TEST(ThemeColorsTest, NightTajweedColoursKeepTheirRulesApart) {
  // Rules that differ by day still differ by night; only those the day already gives one colour
  // (or nearly: 1 and 6 are both green, 2 and 7 both blue) may come close.
  const ThemeColors& day = themeColors(Theme::Day);
  const ThemeColors& night = themeColors(Theme::Night);
  auto distance = [](engine::Color3B a, engine::Color3B b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  };
  for (int a = 1; a <= 8; ++a) {
    for (int b = a + 1; b <= 8; ++b) {
      if (distance(day.tajweed[a], day.tajweed[b]) < 60) continue;
      EXPECT_GE(distance(night.tajweed[a], night.tajweed[b]), 60) << a << " and " << b;
    }
  }
}

}  // namespace
