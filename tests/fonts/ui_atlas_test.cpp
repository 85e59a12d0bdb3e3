// The UI atlas: every frame the app and its layout name is listed, lies inside the texture,
// has ink, and the stretchable ones carry nine-slice insets that leave a middle to stretch.
#include <gtest/gtest.h>

#include "resource_readers.h"

namespace fonttest {
namespace {

const std::filesystem::path kRoot = QR_TEST_RESOURCE_ROOT;

// Frames named by the app's code, then the ones the layout uses (tools/art/README.md).
// clang-format off
const char* const kRequiredFrames[] = {
    "loading.png", "buttonOn.png", "buttonOff.png", "button2.png", "button3.png", "iconplay-01.png",
    "iconplay2-01.png", "pause_2-01.png", "pause_2-02.png", "Default/Button_Disable.png", "kotak.png", "check.png",
    "ayyah_number.png", "bismilah.png", "bismilah_ina.png",
    "bg_main.png", "header_bar.png", "header_setting.png", "footer_bar.png", "panel_player.png",
    "panel_setting.png", "panel_card.png", "icon_settings.png", "icon_audio.png", "icon_back.png",
    "icon_forward.png", "icon_backward.png", "icon_stop.png", "keutamaan_title.png", "ornament_divider.png",
    "button_read.png", "button_plus.png", "button_minus.png"};

class UiAtlas : public testing::Test {
 protected:
  void SetUp() override {
    auto parsed = readAtlas(kRoot / "res/ui.plist");
    ASSERT_TRUE(parsed) << "cannot read res/ui.plist";
    atlas = std::move(*parsed);
    auto image = readPng(kRoot / "res" / atlas.texture);
    ASSERT_TRUE(image) << "cannot read the texture " << atlas.texture;
    texture = std::move(*image);
  }
  const AtlasFrame& frame(const std::string& name) const { return atlas.frames.at(name); }
  uint32_t pixel(const AtlasFrame& f, int x, int y) const { return texture.argb[(f.y + y) * texture.width + f.x + x]; }

  AtlasFile atlas;
  Image texture;
};
// clang-format on

TEST_F(UiAtlas, ListsEveryNamedFrameInsideTheTextureWithInk) {
  EXPECT_EQ(atlas.texture, "ui.png");
  for (const char* name : kRequiredFrames) EXPECT_TRUE(atlas.frames.count(name)) << "missing frame " << name;
  for (const auto& [name, f] : atlas.frames) {
    SCOPED_TRACE(name);
    EXPECT_GT(f.width, 0);
    EXPECT_GT(f.height, 0);
    EXPECT_GE(f.x, 0);
    EXPECT_GE(f.y, 0);
    EXPECT_LE(f.x + f.width, texture.width);
    EXPECT_LE(f.y + f.height, texture.height);
    EXPECT_GE(f.contentWidth, f.width + f.offsetX);
    EXPECT_GE(f.contentHeight, f.height + f.offsetY);
    if (f.x + f.width > texture.width || f.y + f.height > texture.height) continue;
    bool inked = false;
    for (int y = 0; y < f.height && !inked; ++y)
      for (int x = 0; x < f.width && !inked; ++x) inked = pixel(f, x, y) >> 24 != 0;
    EXPECT_TRUE(inked) << "blank frame";
  }
}

TEST_F(UiAtlas, FramesDoNotOverlapAndFillMostOfTheTexture) {
  long framesArea = 0;
  for (auto a = atlas.frames.begin(); a != atlas.frames.end(); ++a) {
    const AtlasFrame& f = a->second;
    framesArea += static_cast<long>(f.width) * f.height;
    for (auto b = std::next(a); b != atlas.frames.end(); ++b) {
      const AtlasFrame& g = b->second;
      const bool apart = f.x + f.width <= g.x || g.x + g.width <= f.x || f.y + f.height <= g.y || g.y + g.height <= f.y;
      EXPECT_TRUE(apart) << a->first << " overlaps " << b->first;
    }
  }
  // Every decoded pixel costs start-up time and memory: the texture is little more than its frames.
  EXPECT_LE(static_cast<long>(texture.width) * texture.height, framesArea * 115 / 100);
}

TEST_F(UiAtlas, TheTwiceAtlasHasEveryFrameAtTwiceItsSizeAndInsets) {
  auto twice = readAtlas(kRoot / "res/ui@2x.plist");
  ASSERT_TRUE(twice);
  EXPECT_EQ(twice->texture, "ui.png");  // the 1x name, mapped to the scaled file
  auto image = readPng(kRoot / "res/ui@2x.png");
  ASSERT_TRUE(image);
  ASSERT_EQ(twice->frames.size(), atlas.frames.size());
  for (const auto& [name, f] : atlas.frames) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(twice->frames.count(name));
    const AtlasFrame& g = twice->frames.at(name);
    EXPECT_EQ(g.contentWidth, 2 * f.contentWidth);
    EXPECT_EQ(g.contentHeight, 2 * f.contentHeight);
    EXPECT_LE(g.x + g.width, image->width);
    EXPECT_LE(g.y + g.height, image->height);
    EXPECT_EQ(g.insetLeft.value_or(-1), f.insetLeft ? 2 * *f.insetLeft : -1);
    EXPECT_EQ(g.insetBottom.value_or(-1), f.insetBottom ? 2 * *f.insetBottom : -1);
  }
}

TEST_F(UiAtlas, StretchableFramesHaveInsetsThatLeaveAMiddle) {
  for (const char* name :
       {"button2.png", "button3.png", "kotak.png", "panel_setting.png", "panel_card.png", "button_read.png"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(atlas.frames.count(name));
    const AtlasFrame& f = frame(name);
    ASSERT_TRUE(f.insetLeft && f.insetTop && f.insetRight && f.insetBottom);
    EXPECT_GT(*f.insetLeft, 0);
    EXPECT_GT(*f.insetTop, 0);
    EXPECT_LT(*f.insetLeft + *f.insetRight, f.contentWidth);
    EXPECT_LT(*f.insetTop + *f.insetBottom, f.contentHeight);
  }
}

TEST_F(UiAtlas, SizesTheLayoutReliesOn) {
  struct Size {
    const char* name;
    int width, height;
  };
  const Size sizes[] = {{"bg_main.png", 614, 1024}, {"header_bar.png", 614, 110}, {"button3.png", 188, 57},
                        {"button2.png", 188, 57},   {"buttonOn.png", 100, 50},    {"buttonOff.png", 100, 50}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.name);
    ASSERT_TRUE(atlas.frames.count(s.name));
    EXPECT_EQ(frame(s.name).contentWidth, s.width);
    EXPECT_EQ(frame(s.name).contentHeight, s.height);
  }
  // The opening formula, as either glyph set marks it, spans about two thirds of the screen's width.
  for (const char* name : {"bismilah.png", "bismilah_ina.png"}) {
    ASSERT_TRUE(atlas.frames.count(name)) << name;
    EXPECT_NEAR(frame(name).contentWidth, 428, 16) << name;
  }
  // Touch targets of the buttons are at least 44 points on each side.
  for (const char* name :
       {"iconplay-01.png", "pause_2-01.png", "icon_settings.png", "icon_audio.png", "icon_back.png", "icon_forward.png",
        "icon_backward.png", "icon_stop.png", "button_plus.png", "button_minus.png", "buttonOn.png"}) {
    ASSERT_TRUE(atlas.frames.count(name)) << name;
    EXPECT_GE(std::min(frame(name).contentWidth, frame(name).contentHeight), 44) << name;
  }
}

TEST_F(UiAtlas, AyahBadgeHoldsThreeWhiteDigitsOfTheUiFont) {
  // The ayah number is drawn in the UI font at scale 0.8, untinted (white), on the badge's middle.
  auto fnt = readFnt(kRoot / "res/mongol.fnt");
  ASSERT_TRUE(fnt);
  ASSERT_TRUE(fnt->chars.count('8'));
  ASSERT_TRUE(atlas.frames.count("ayyah_number.png"));
  const AtlasFrame& badge = frame("ayyah_number.png");
  EXPECT_LE(3 * fnt->chars.at('8').xadvance * 0.8, badge.contentWidth * 0.7);
  const uint32_t centre = pixel(badge, badge.width / 2, badge.height / 2);
  const double luminance = (0.3 * (centre >> 16 & 0xFF) + 0.59 * (centre >> 8 & 0xFF) + 0.11 * (centre & 0xFF)) / 255.0;
  EXPECT_EQ(centre >> 24, 0xFFu);
  EXPECT_LT(luminance, 0.4) << "white digits need a dark middle";
}

// The night theme's atlas: the same frames, sizes and insets, at both scales, in dark colours
// with light ink.
TEST_F(UiAtlas, TheNightAtlasHasEveryFrameOfTheDayInDarkColours) {
  for (const char* file : {"res/ui_night.plist", "res/ui_night@2x.plist"}) {
    SCOPED_TRACE(file);
    const bool twice = std::string(file).find("@2x") != std::string::npos;
    auto dayFile = readAtlas(kRoot / (twice ? "res/ui@2x.plist" : "res/ui.plist"));
    auto night = readAtlas(kRoot / file);
    ASSERT_TRUE(dayFile && night);
    EXPECT_EQ(night->texture, "ui_night.png");
    ASSERT_EQ(night->frames.size(), dayFile->frames.size());
    for (const auto& [name, f] : dayFile->frames) {
      ASSERT_TRUE(night->frames.count(name)) << name;
      const AtlasFrame& g = night->frames.at(name);
      EXPECT_EQ(std::pair(g.contentWidth, g.contentHeight), std::pair(f.contentWidth, f.contentHeight)) << name;
      EXPECT_EQ(g.insetLeft, f.insetLeft) << name;
      EXPECT_EQ(g.insetBottom, f.insetBottom) << name;
    }
  }
  auto night = readAtlas(kRoot / "res/ui_night.plist");
  auto image = readPng(kRoot / "res/ui_night.png");
  ASSERT_TRUE(night && image);
  auto luminance = [&](const AtlasFrame& f, int x, int y) {
    const uint32_t p = image->argb[(f.y + y) * image->width + f.x + x];
    return (0.3 * (p >> 16 & 0xFF) + 0.59 * (p >> 8 & 0xFF) + 0.11 * (p & 0xFF)) / 255.0;
  };
  const AtlasFrame& page = night->frames.at("bg_main.png");
  EXPECT_LT(luminance(page, 1, 1), 0.15);
  EXPECT_LT(luminance(page, page.width - 2, page.height - 2), 0.15);
  // The opening formula's most opaque pixel is light, in the pictures of both glyph sets.
  for (const char* name : {"bismilah.png", "bismilah_ina.png"}) {
    const AtlasFrame& formula = night->frames.at(name);
    uint32_t alpha = 0;
    double ink = 0;
    for (int y = 0; y < formula.height; ++y) {
      for (int x = 0; x < formula.width; ++x) {
        const uint32_t a = image->argb[(formula.y + y) * image->width + formula.x + x] >> 24;
        if (a > alpha) alpha = a, ink = luminance(formula, x, y);
      }
    }
    EXPECT_EQ(alpha, 0xFFu) << name;
    EXPECT_GT(ink, 0.85) << name;
  }
}

}  // namespace
}  // namespace fonttest
