// At a resource scale of 2 atlases, images and bitmap fonts are read from their "@2x" files,
// whose numbers are their own pixels: sizes come out in design points, the same as from the 1x
// files. Where no "@2x" file exists the 1x one is used; a scaled list whose image is not scaled
// is refused with a warning.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <string>

#include "engine/engine.h"
#include "engine/run/test_support.h"

using namespace engine;

namespace {

void writeWhitePng(const std::string& path, int size) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, 0xFFFFFFFF);
  ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
  SDL_FreeSurface(s);
}

// A frame list with one frame "<stem>.png" of `unit` pixels per point: 4 x 4 points stored,
// at offset 1 in a content box of 6, insets of 1; its texture named by the 1x name.
void writeFrameList(const std::string& path, const std::string& stem, int unit) {
  auto integer = [](const char* key, int value) {
    return "<key>" + std::string(key) + "</key><integer>" + std::to_string(value) + "</integer>";
  };
  std::ofstream(path) << "<plist version=\"1.0\"><dict><key>texture</key><string>" << stem
                      << ".png</string><key>frames</key><dict><key>" << stem << ".png</key><dict>" << integer("x", 0)
                      << integer("y", 0) << integer("width", 4 * unit) << integer("height", 4 * unit)
                      << integer("offsetX", unit) << integer("offsetY", unit) << integer("contentWidth", 6 * unit)
                      << integer("contentHeight", 6 * unit) << integer("insetLeft", unit) << integer("insetTop", unit)
                      << integer("insetRight", unit) << integer("insetBottom", unit) << "</dict></dict></dict></plist>";
}

// A font whose 'A' advances 10 points on lines of 12, with kerning AA of -2.
void writeFont(const std::string& path, const std::string& page, int unit) {
  std::ofstream(path) << "info face=\"t\" size=" << 10 * unit << "\ncommon lineHeight=" << 12 * unit
                      << " base=" << 9 * unit << " scaleW=" << 4 * unit << " scaleH=" << 4 * unit
                      << " pages=1\npage id=0 file=\"" << page
                      << "\"\nchars count=1\nchar id=65 x=0 y=0 width=" << 4 * unit << " height=" << 4 * unit
                      << " xoffset=0 yoffset=" << unit << " xadvance=" << 10 * unit
                      << " page=0\nkernings count=1\nkerning first=65 second=65 amount=" << -2 * unit << "\n";
}

class ScaledResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::initHeadless();
    dir = engine::testing::makeTempDir();
    FileUtils::getInstance()->setResourceScale(2);
    setLogSink(
        [](LogLevel level, const char* line, void* self) {
          if (level >= LogLevel::WARN) static_cast<ScaledResourcesTest*>(self)->warnings.push_back(line);
        },
        this);
  }
  void TearDown() override {
    setLogSink(nullptr, nullptr);
    FileUtils::getInstance()->setResourceScale(1);
  }
  std::string dir;
  std::vector<std::string> warnings;
};

TEST_F(ScaledResourcesTest, TwiceFilesGiveTheSameSizesInPointsAndOnesWithoutThemStayAsTheyAre) {
  // "both" has 1x and 2x files, "plain" only 1x ones.
  for (const char* stem : {"both", "plain"}) {
    writeWhitePng(dir + stem + ".png", 4);
    writeFrameList(dir + stem + ".plist", stem, 1);
    writeFont(dir + stem + ".fnt", std::string(stem) + ".png", 1);
  }
  writeWhitePng(dir + "both@2x.png", 8);
  writeFrameList(dir + "both@2x.plist", "both", 2);
  writeFont(dir + "both@2x.fnt", "both.png", 2);

  auto* frames = SpriteFrameCache::getInstance();
  for (const char* stem : {"both", "plain"}) {
    SCOPED_TRACE(stem);
    const int scale = std::string(stem) == "both" ? 2 : 1;
    ASSERT_TRUE(frames->addSpriteFramesWithFile(dir + stem + ".plist"));
    SpriteFrame* frame = frames->getSpriteFrameByName(std::string(stem) + ".png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getPixelScale(), scale);
    EXPECT_EQ(frame->getPixelRect().size.width, 4 * scale);
    EXPECT_EQ(frame->getContentSize().width, 6);
    EXPECT_EQ(frame->getOffset().x, 1);
    EXPECT_EQ(frame->insetLeft, 1);
    EXPECT_EQ(frame->getTexture()->pixelScale(), scale);
    // A whole image is as many points wide whichever file it came from.
    RefPtr<Sprite> whole(Sprite::create(dir + stem + ".png"));
    EXPECT_EQ(whole->getContentSize().width, 4);

    RefPtr<BitmapLabel> label(BitmapLabel::create("AAA", dir + stem + ".fnt"));
    EXPECT_EQ(label->getContentSize().width, 26);  // 3 x 10 - 2 x 2
    EXPECT_EQ(label->getContentSize().height, 12);
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ScaledResourcesTest, AScaledListWhoseImageIsNotScaledIsRefused) {
  writeWhitePng(dir + "half.png", 4);
  writeFrameList(dir + "half@2x.plist", "half", 2);
  EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(dir + "half.plist"));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("not of the same scale"), std::string::npos) << warnings[0];
}

}  // namespace
