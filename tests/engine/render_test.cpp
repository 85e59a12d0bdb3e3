// Headless frames read back pixel by pixel: sprites from a trimmed atlas frame, tint and opacity,
// nine-slice, z-order, clipping, bitmap-font and Pango labels. The atlas and the bitmap font are
// made here; the only outside inputs are Debian's font packages.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/run/test_support.h"

using namespace engine;
using engine::testing::captureFrame;
using engine::testing::Frame;

namespace {

const Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};
const char* const kLatinFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance = 3) {
  auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                       << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                                       << int(expected.b) << ")";
}
#define EXPECT_PIXEL(frame, x, y, color) \
  EXPECT_TRUE(colorNear((frame).at((x) + 0.5f, (y) + 0.5f), color)) << "at " << (x) << ", " << (y)

// Bounding box (design coordinates) of the bright pixels inside a region; empty when none.
Rect inkBounds(const Frame& frame, const Rect& region) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int y = static_cast<int>(region.minY()); y < static_cast<int>(region.maxY()); ++y)
    for (int x = static_cast<int>(region.minX()); x < static_cast<int>(region.maxX()); ++x) {
      Color4B c = frame.at(x + 0.5f, y + 0.5f);
      if (c.r + c.g + c.b < 3 * 128) continue;
      x0 = std::min(x0, float(x));
      y0 = std::min(y0, float(y));
      x1 = std::max(x1, float(x + 1));
      y1 = std::max(y1, float(y + 1));
    }
  return x1 < x0 ? Rect() : Rect(x0, y0, x1 - x0, y1 - y0);
}

// A 24x8 atlas: red square, a blue-bordered green square for nine-slicing, a white square.
// "red.png" is trimmed: its 8x8 pixels sit at (2, 2) in a 12x12 content box.
void writeFixtures(const std::string& dir) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 24, 8, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<Color4B*>(s->pixels);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 24; ++x) {
      bool border = x - 8 < 2 || x - 8 >= 6 || y < 2 || y >= 6;
      px[y * (s->pitch / 4) + x] = x < 8 ? kRed : x < 16 ? (border ? kBlue : kGreen) : kWhite;
    }
  ASSERT_EQ(IMG_SavePNG(s, (dir + "atlas.png").c_str()), 0);
  SDL_FreeSurface(s);
  auto frame = [](const char* name, int x, int ox, int content, const char* extra) {
    return "<key>" + std::string(name) + "</key><dict><key>x</key><integer>" + std::to_string(x) +
           "</integer><key>y</key><integer>0</integer><key>width</key><integer>8</integer>"
           "<key>height</key><integer>8</integer><key>offsetX</key><integer>" +
           std::to_string(ox) + "</integer><key>offsetY</key><integer>" + std::to_string(ox) +
           "</integer><key>contentWidth</key><integer>" + std::to_string(content) +
           "</integer><key>contentHeight</key><integer>" + std::to_string(content) + "</integer>" + extra + "</dict>";
  };
  std::ofstream(dir + "atlas.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
         "<key>texture</key><string>atlas.png</string><key>frames</key><dict>"
      << frame("red.png", 0, 2, 12, "")
      << frame("box9.png", 8, 0, 8,
               "<key>insetLeft</key><integer>2</integer><key>insetTop</key><integer>2</integer>"
               "<key>insetRight</key><integer>2</integer><key>insetBottom</key><integer>2</integer>")
      << frame("white.png", 16, 0, 8, "")
      << frame("outside.png", 20, 0, 8, "")  // reaches past the texture: skipped with a warning
      << "</dict></dict></plist>";
  // One visible glyph 'A' (the white square) advancing 10, and a space advancing 5.
  std::ofstream(dir + "tiny.fnt") << "info face=\"tiny\" size=10\n"
                                     "common lineHeight=10 base=8 scaleW=24 scaleH=8 pages=1\n"
                                     "page id=0 file=\"atlas.png\"\n"
                                     "chars count=2\n"
                                     "char id=65 x=16 y=0 width=8 height=8 xoffset=0 yoffset=1 xadvance=10 page=0\n"
                                     "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0\n";
}

class RenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::testing::initHeadless();
    dir = new std::string(engine::testing::makeTempDir());
    writeFixtures(*dir);
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(*dir + "atlas.plist"));
  }
  void SetUp() override {
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    setLogSink(
        [](LogLevel level, const char* line, void* self) {
          if (level >= LogLevel::WARN) static_cast<RenderTest*>(self)->warnings.push_back(line);
        },
        this);
  }
  void TearDown() override { setLogSink(nullptr, nullptr); }

  Node* add(Node* n, float x, float y, Vec2 anchor = Vec2(0, 0), Node* parent = nullptr) {
    n->setAnchorPoint(anchor);
    n->setPosition(x, y);
    (parent ? parent : scene.get())->addChild(n);
    return n;
  }
  static std::string* dir;
  RefPtr<Scene> scene;
  std::vector<std::string> warnings;
};
std::string* RenderTest::dir = nullptr;

TEST_F(RenderTest, FrameListSkipsFramesOutsideTheirTexture) {
  EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("white.png"), nullptr);
  EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("outside.png"), nullptr);
  // A missing frame gives an empty sprite, which draws nothing.
  Sprite* absent = Sprite::createWithSpriteFrameName("absent.png");
  ASSERT_NE(absent, nullptr);
  EXPECT_EQ(absent->getSpriteFrame(), nullptr);
  EXPECT_EQ(absent->getContentSize(), Size());
}

TEST_F(RenderTest, TrimmedSpriteKeepsItsContentBoxAndDrawsAtTheOffset) {
  Sprite* s = Sprite::createWithSpriteFrameName("red.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), Size(12, 12));
  add(s, 100, 100, Vec2(0.5f, 0.5f));  // content box 94..106; pixels 96..104
  Frame f = captureFrame();
  EXPECT_PIXEL(f, 96, 96, kRed);
  EXPECT_PIXEL(f, 103, 103, kRed);
  EXPECT_PIXEL(f, 95, 100, kBlack);
  EXPECT_PIXEL(f, 100, 104, kBlack);
}

TEST_F(RenderTest, SpriteColourTintsAndOpacityCascades) {
  Sprite* tinted = Sprite::createWithSpriteFrameName("white.png");
  tinted->setColor(Color3B{0, 0, 255});
  tinted->setOpacity(128);
  add(tinted, 150, 100);
  Node* half = add(Node::create(), 170, 100);
  half->setOpacity(128);
  half->setColor(Color3B{255, 0, 0});  // colour does not cascade
  add(Sprite::createWithSpriteFrameName("white.png"), 0, 0, Vec2(0, 0), half);
  Frame f = captureFrame();
  EXPECT_PIXEL(f, 154, 104, (Color4B{0, 0, 128, 255}));
  EXPECT_PIXEL(f, 174, 104, (Color4B{128, 128, 128, 255}));
}

// The software renderer draws tinted frames from tinted copies of just their rectangles: frames
// of one texture in one tint, and one frame in several tints, must each keep their own pixels.
TEST_F(RenderTest, TintedFramesOfOneTextureKeepTheirOwnPixels) {
  const Color3B kCyanish{128, 255, 255};
  struct Case {
    const char* frame;
    Color3B tint;
    Vec2 probe;  // offset into the sprite's content box
    Color4B expected;
  } cases[] = {
      {"white.png", Color3B{0, 0, 255}, {4, 4}, kBlue},
      {"white.png", Color3B{0, 255, 0}, {4, 4}, kGreen},
      {"red.png", kCyanish, {6, 6}, Color4B{128, 0, 0, 255}},
      {"box9.png", kCyanish, {0, 4}, kBlue},
      {"box9.png", kCyanish, {4, 4}, kGreen},
  };
  float x = 20;
  for (const Case& c : cases) {
    Sprite* s = Sprite::createWithSpriteFrameName(c.frame);
    s->setColor(c.tint);
    add(s, x, 300);
    x += 20;
  }
  Frame f = captureFrame();
  x = 20;
  for (const Case& c : cases) {
    EXPECT_PIXEL(f, x + c.probe.x, 300 + c.probe.y, c.expected) << c.frame;
    x += 20;
  }
}

// Tinted copies stay within their pixel budget by dropping the least recently used.
TEST_F(RenderTest, TintedPiecesDropTheLeastRecentlyUsed) {
  SDL_Renderer* sdl = Director::getInstance()->getRenderer()->sdl();
  auto copy = [sdl] { return SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 10, 10); };
  const TintedPieces::Piece a{0, 0, 10, 10, Color3B{1, 2, 3}}, b{10, 0, 10, 10, Color3B{1, 2, 3}},
      aOtherTint{0, 0, 10, 10, Color3B{3, 2, 1}};
  TintedPieces pieces;
  const int64_t kRoomForTwo = 200;
  pieces.add(a, copy(), kRoomForTwo);
  pieces.add(b, copy(), kRoomForTwo);
  EXPECT_NE(pieces.find(a), nullptr);  // now b is the least recently used
  pieces.add(aOtherTint, copy(), kRoomForTwo);
  EXPECT_NE(pieces.find(a), nullptr);
  EXPECT_EQ(pieces.find(b), nullptr);
  EXPECT_NE(pieces.find(aOtherTint), nullptr);
  EXPECT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces.pixels(), 200);
}

TEST_F(RenderTest, NineSliceStretchesTheMiddleAndKeepsTheBorders) {
  Scale9Sprite* box = Scale9Sprite::createWithSpriteFrameName("box9.png");
  ASSERT_NE(box, nullptr);
  box->setPreferredSize(Size(40, 20));
  add(box, 200, 100);  // 200..240 x 100..120, 2-pixel blue border
  Frame f = captureFrame();
  for (auto [x, y] : {std::pair{200, 110}, {239, 110}, {220, 100}, {220, 119}}) EXPECT_PIXEL(f, x, y, kBlue);
  for (auto [x, y] : {std::pair{203, 103}, {220, 110}, {236, 116}}) EXPECT_PIXEL(f, x, y, kGreen);
}

TEST_F(RenderTest, ZOrderAndVisibilityDecideWhatIsOnTop) {
  Node* parent = add(ColorLayer::create(kRed, 30, 10), 300, 100);
  add(ColorLayer::create(kGreen, 10, 10), 0, 0, Vec2(0, 0), parent)->setLocalZOrder(-1);  // under the parent
  add(ColorLayer::create(kBlue, 10, 10), 10, 0, Vec2(0, 0), parent)->setLocalZOrder(1);
  Node* hiddenHolder = add(Node::create(), 320, 100);
  add(ColorLayer::create(kWhite, 10, 10), 0, 0, Vec2(0, 0), hiddenHolder);
  hiddenHolder->setVisible(false);
  Frame f = captureFrame();
  EXPECT_PIXEL(f, 305, 105, kRed);
  EXPECT_PIXEL(f, 315, 105, kBlue);
  EXPECT_PIXEL(f, 325, 105, kRed);
}

TEST_F(RenderTest, NestedClipsIntersect) {
  Node* clip = add(ClippingRectNode::create(Rect(0, 0, 20, 20)), 400, 100);
  add(ColorLayer::create(kWhite, 60, 60), -10, -10, Vec2(0, 0), clip);
  Node* inner = add(ClippingRectNode::create(Rect(10, 10, 30, 30)), 0, 0, Vec2(0, 0), clip);
  add(ColorLayer::create(kGreen, 60, 60), 0, 0, Vec2(0, 0), inner);
  Node* after = add(ColorLayer::create(kBlue, 10, 10), 430, 100);  // clips end with their node
  Frame f = captureFrame();
  EXPECT_PIXEL(f, 405, 105, kWhite);
  EXPECT_PIXEL(f, 415, 115, kGreen);
  EXPECT_PIXEL(f, 421, 115, kBlack);
  EXPECT_PIXEL(f, 415, 121, kBlack);
  EXPECT_PIXEL(f, 399, 99, kBlack);
  EXPECT_PIXEL(f, after->getPositionX() + 5, 105, kBlue);
}

// What lies wholly outside the clip is dropped before SDL; what straddles its edge draws its inside.
TEST_F(RenderTest, ClipDropsOnlyWhatLiesWhollyOutside) {
  Node* clip = add(ClippingRectNode::create(Rect(0, 0, 40, 40)), 400, 200);
  add(Sprite::createWithSpriteFrameName("white.png"), 36, 10, Vec2(0, 0), clip);  // across the right edge
  add(Sprite::createWithSpriteFrameName("white.png"), 41, 10, Vec2(0, 0), clip);
  add(ColorLayer::create(kWhite, 10, 10), -500, 10, Vec2(0, 0), clip);
  Frame f = captureFrame();
  EXPECT_PIXEL(f, 439, 214, kWhite);
  EXPECT_PIXEL(f, 440, 214, kBlack);
  EXPECT_EQ(Director::getInstance()->getRenderer()->culledLastFrame(), 2);
}

// Rotated and mirrored quads take another path than upright ones; the tint and blending an
// upright copy of the same texture used before them must not carry over.
TEST_F(RenderTest, RotatedAndMirroredSpritesDrawAfterUprightOnes) {
  Sprite* big = Sprite::createWithSpriteFrameName("white.png");
  big->setScale(10);  // 80 x 80 and opaque: copied without blending
  big->setColor(Color3B{0, 0, 255});
  add(big, 0, 200);
  add(ColorLayer::create(kRed, 40, 40), 100, 200);
  Sprite* turned = Sprite::createWithSpriteFrameName("white.png");
  turned->setScale(4);
  turned->setRotation(45);
  turned->setOpacity(128);
  add(turned, 120, 220, Vec2(0.5f, 0.5f));
  Sprite* mirrored = Sprite::createWithSpriteFrameName("red.png");
  mirrored->setScaleX(-1);
  add(mirrored, 200, 200);  // content box 188..200, pixels 190..198 x 202..210
  Frame f = captureFrame();
  EXPECT_PIXEL(f, 40, 240, kBlue);
  EXPECT_PIXEL(f, 120, 220, (Color4B{255, 128, 128, 255}));  // half white over red
  EXPECT_PIXEL(f, 194, 206, kRed);
  EXPECT_PIXEL(f, 199, 206, kBlack);
  EXPECT_PIXEL(f, 189, 206, kBlack);
}

// Large pieces are drawn without blending only when every one of their pixels is opaque.
TEST_F(RenderTest, LargeSpritesBlendUnlessEveryPixelIsOpaque) {
  std::vector<uint8_t> rgba(80 * 80 * 4, 255);
  rgba[(20 * 80 + 60) * 4 + 3] = 0;  // one transparent pixel at (60, 20), top row first
  Texture* texture = TextureCache::getInstance()->addRGBA("holed", rgba.data(), 80, 80);
  ASSERT_NE(texture, nullptr);
  struct Case {
    int x, y, w, h;
    bool opaque;
  } cases[] = {
      {0, 0, 80, 20, true},                                                   // the rows above the hole
      {0, 0, 60, 80, true},                                                   // the columns left of it
      {61, 0, 19, 80, true},                                                  // and right of it
      {0, 0, 80, 80, false}, {60, 20, 1, 1, false}, {70, 70, 20, 20, false},  // reaches past the texture
      {0, 0, 0, 10, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(texture->isOpaque(c.x, c.y, c.w, c.h), c.opaque) << c.x << ", " << c.y << ", " << c.w << " x " << c.h;
  add(ColorLayer::create(kRed, 80, 80), 300, 200);
  add(Sprite::createWithSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 80, 80), Vec2(), Size(80, 80))), 300, 200);
  Frame f = captureFrame();
  EXPECT_PIXEL(f, 310, 250, kWhite);
  EXPECT_PIXEL(f, 360, 259, kRed);  // the hole: row 20 from the top of a sprite reaching up to 280
}

TEST_F(RenderTest, BitmapLabelWrapsAlignsTintsAndSkipsMissingCharacters) {
  BitmapLabel* plain = BitmapLabel::create("AA", *dir + "tiny.fnt");
  EXPECT_EQ(plain->getContentSize(), Size(20, 10));
  plain->setColor(Color3B{255, 0, 0});
  add(plain, 100, 300);
  BitmapLabel* missing = BitmapLabel::create(
      "A\xE2\x82\xAC"
      "A",
      *dir + "tiny.fnt");  // the font has no euro sign
  EXPECT_EQ(missing->getContentSize(), Size(20, 10));
  // "AA" (20) + " " (5) + "AA" (20) does not fit in 25: two lines, each centred in the 25 box.
  BitmapLabel* wrapped = BitmapLabel::create("AA AA", *dir + "tiny.fnt", 25, TextHAlignment::CENTER);
  EXPECT_EQ(wrapped->getContentSize(), Size(25, 20));
  add(wrapped, 200, 300);
  Frame f = captureFrame();
  EXPECT_PIXEL(f, 101, 305, kRed);
  EXPECT_PIXEL(f, 109, 305, kBlack);  // between the glyphs
  EXPECT_PIXEL(f, 114, 305, kRed);
  EXPECT_PIXEL(f, 201, 305, kBlack);  // the centring shifts the lines by 2.5
  EXPECT_PIXEL(f, 204, 305, kWhite);
  EXPECT_PIXEL(f, 204, 315, kWhite);
  EXPECT_PIXEL(f, 204, 320, kBlack);
}

TEST_F(RenderTest, TrueTypeLabelDrawsItsInkInsideItsBox) {
  TrueTypeLabel* latin = TrueTypeLabel::create("Hello", kLatinFont, 40);
  Size size = latin->getContentSize();
  EXPECT_GT(size.width, 60);
  EXPECT_GT(size.height, 30);
  add(latin, 50, 600, Vec2(0, 1));  // hangs from its top-left corner
  Frame f = captureFrame();
  Rect ink = inkBounds(f, Rect(0, 400, 614, 300));
  EXPECT_GT(ink.size.width, 50);
  EXPECT_GE(ink.minX(), 50);
  EXPECT_LE(ink.maxX(), 50 + size.width + 1);
  EXPECT_GE(ink.minY(), 600 - size.height - 1);
  EXPECT_LE(ink.maxY(), 600);
  latin->setColor(Color3B{255, 0, 0});
  f = captureFrame();
  EXPECT_EQ(inkBounds(f, Rect(0, 400, 614, 300)).size.width, 0) << "red ink is not bright in all channels";
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

// Arabic, CJK, Indic and Thaana come from fontconfig's fallback fonts, shaped by Pango.
TEST_F(RenderTest, TrueTypeLabelShapesOtherScriptsThroughFallbackFonts) {
  const char* texts[] = {
      "\xD8\xA8\xD8\xB3\xD9\x85 \xD8\xA7\xD9\x84\xD9\x84\xD9\x87", "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97",
      "\xE0\xA4\xB9\xE0\xA4\xBF\xE0\xA4\xA8\xE0\xA5\x8D\xE0\xA4\xA6\xE0\xA5\x80", "\xDE\x8B\xDE\xA8\xDE\x88\xDE\xAC"};
  for (const char* text : texts) {
    TrueTypeLabel* label = TrueTypeLabel::create(text, kLatinFont, 30);
    EXPECT_GT(label->getContentSize().width, 20) << text;
  }
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  TrueTypeLabel::create("\xEE\x80\x80", kLatinFont, 30);  // a private-use character no font has
  EXPECT_EQ(warnings.size(), 1u);

  // Right to left: the alef, the only tall letter, comes first and so ends up on the right of
  // the low tatweel strokes.
  TrueTypeLabel* arabic =
      TrueTypeLabel::create("\xD8\xA7 \xD9\x80\xD9\x80\xD9\x80\xD9\x80\xD9\x80\xD9\x80", kLatinFont, 60);
  add(arabic, 50, 900, Vec2(0, 1));
  TrueTypeLabel* cjk = TrueTypeLabel::create(texts[1], kLatinFont, 40);
  add(cjk, 50, 700, Vec2(0, 1));
  Frame f = captureFrame();
  Rect arabicInk = inkBounds(f, Rect(0, 750, 614, 200));
  ASSERT_GT(arabicInk.size.width, 60);
  Rect tallInk = inkBounds(f, Rect(0, arabicInk.maxY() - arabicInk.size.height / 4, 614, arabicInk.size.height / 4));
  EXPECT_GT(tallInk.minX(), arabicInk.midX());
  Rect cjkInk = inkBounds(f, Rect(0, 600, 614, 110));
  EXPECT_GT(cjkInk.size.width, 90);  // three square ideographs of 40 points
  EXPECT_GE(cjkInk.minX(), 50);
  EXPECT_LE(cjkInk.maxX(), 50 + cjk->getContentSize().width + 1);
}

}  // namespace

namespace {

// The design area is shown whole in any output: a wider output gets bars left and right, and
// nothing is drawn into them.
TEST(LetterboxTest, FitsTheDesignAreaAndMapsPointsBack) {
  engine::testing::initHeadless();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1000, 512, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  {
    Renderer renderer(sdl, Size(614, 1024));  // scale 0.5: 307 x 512, centred with 346-pixel bars
    Vec2 centre = renderer.outputToDesign(Vec2(500, 256));
    EXPECT_NEAR(centre.x, 307, 0.01);
    EXPECT_NEAR(centre.y, 512, 0.01);
    Vec2 corner = renderer.outputToDesign(Vec2(346.5f + 306.5f, 0));  // top-right of the area
    EXPECT_NEAR(corner.x, 613, 0.01);
    EXPECT_NEAR(corner.y, 1024, 0.01);

    RefPtr<ColorLayer> everywhere = ColorLayer::create(kRed, 2000, 2000);
    everywhere->setPosition(-700, -500);
    renderer.beginFrame(kBlue);
    everywhere->visit(renderer, AffineTransform::IDENTITY, 255);
    renderer.endFrame();
    std::vector<Color4B> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.readPixels(pixels, w, h));
    EXPECT_EQ(w, 307);
    EXPECT_EQ(h, 512);
    Uint32* out = static_cast<Uint32*>(surface->pixels);
    auto at = [&](int x, int y) {
      Color4B c;
      SDL_GetRGBA(out[y * (surface->pitch / 4) + x], surface->format, &c.r, &c.g, &c.b, &c.a);
      return c;
    };
    EXPECT_TRUE(colorNear(at(500, 256), kRed));
    EXPECT_TRUE(colorNear(at(340, 256), kBlack));
    EXPECT_TRUE(colorNear(at(660, 256), kBlack));
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

// A second atlas of the same frames (another theme's) takes the place of the first: every sprite
// and stretched box showing one of its frames shows the new pixels, a frame only the new list has
// is added, and the texture the frames left is no longer cached.
TEST_F(RenderTest, AnAtlasOfTheSameFramesTakesThePlaceOfTheFirst) {
  auto writeAtlas = [](const std::string& stem, Color4B colour, bool extra) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colour.r, colour.g, colour.b, 255));
    ASSERT_EQ(IMG_SavePNG(s, (*dir + stem + ".png").c_str()), 0);
    SDL_FreeSurface(s);
    auto frame = [](const char* name) {
      return "<key>" + std::string(name) +
             "</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer><key>width</key>"
             "<integer>8</integer><key>height</key><integer>8</integer></dict>";
    };
    std::ofstream(*dir + stem + ".plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">"
        << "<dict><key>texture</key><string>" << stem << ".png</string><key>frames</key><dict>"
        << frame("theme_dot.png") << (extra ? frame("theme_new.png") : "") << "</dict></dict></plist>";
  };
  writeAtlas("day", kWhite, false);
  writeAtlas("night", kBlue, true);
  SpriteFrameCache* frames = SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames->addSpriteFramesWithFile(*dir + "day.plist"));
  SpriteFrame* dot = frames->getSpriteFrameByName("theme_dot.png");
  add(Sprite::createWithSpriteFrameName("theme_dot.png"), 40, 40);
  Scale9Sprite* box = Scale9Sprite::createWithSpriteFrameName("theme_dot.png");
  box->setPreferredSize(Size(40, 20));  // stretched: composed once, then shown as a copy
  add(box, 60, 40);
  captureFrame();
  EXPECT_PIXEL(captureFrame(), 70, 50, kWhite);

  ASSERT_TRUE(frames->replaceSpriteFramesWithFile(*dir + "night.plist"));
  EXPECT_EQ(frames->getSpriteFrameByName("theme_dot.png"), dot);
  EXPECT_NE(frames->getSpriteFrameByName("theme_new.png"), nullptr);
  EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(*dir + "day.png"), nullptr);
  const Frame f = captureFrame();
  EXPECT_PIXEL(f, 44, 44, kBlue);
  EXPECT_PIXEL(f, 70, 50, kBlue);
}

}  // namespace
