// A subtree drawn through a picture looks as it does drawn directly: translucent fills over each
// other, an opaque one with a soft edge, a tinted sprite with an alpha ramp, anti-aliased text and a clip inside the
// subtree, on plain, dense and letterboxed outputs. The kept drawing shows until it is invalidated or the renderer
// changes. Each case draws with a renderer of its own over a software surface.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/run/test_support.h"

using namespace engine;

namespace {

const Color4B kBackground{40, 80, 120, 255};
const char* const kLatinFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
// Where the content is drawn, in its own coordinates; generous, as a caller's would be.
const Rect kArea(-10, -10, 220, 120);

// A renderer of its own over a software surface, made the scene's for the test's lifetime so that
// textures and labels are made for it.
class OwnOutput {
 public:
  OwnOutput(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    renderer_ = std::make_unique<Renderer>(sdl_, Size(614, 1024));
    previous_ = SceneContext::get().renderer;
    SceneContext::get().renderer = renderer_.get();
  }
  ~OwnOutput() {
    SceneContext::get().renderer = previous_;
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    SDL_FreeSurface(surface_);
  }
  Renderer& renderer() { return *renderer_; }
  // One frame of `drawing`, read back.
  template <typename Drawing>
  std::vector<Color4B> frame(Drawing drawing) {
    renderer_->beginFrame(kBackground);
    drawing(*renderer_);
    renderer_->endFrame();
    std::vector<Color4B> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer_->readPixels(pixels, w, h));
    return pixels;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  Renderer* previous_ = nullptr;
};

RefPtr<Node> makeContent(Vec2 position) {
  RefPtr<Node> root = Node::create();
  root->setPosition(position);
  auto add = [&](Node* child, float x, float y, Node* parent = nullptr) {
    child->setPosition(x, y);
    (parent ? parent : root.get())->addChild(child);
    return child;
  };
  add(ColorLayer::create(Color4B{255, 0, 0, 128}, 60, 40), 0, 0);
  add(ColorLayer::create(Color4B{250, 240, 200, 255}, 80, 30), 0, 80);  // opaque rows, copied unblended
  add(ColorLayer::create(Color4B{0, 0, 0, 60}, 4, 30), -4, 80);         // with a soft edge, blended
  add(ColorLayer::create(Color4B{0, 255, 0, 90}, 60, 40), 30, 20);      // over the red one
  std::vector<Color4B> ramp(32 * 16);
  for (int i = 0; i < 32 * 16; ++i) ramp[i] = Color4B{255, 255, 255, static_cast<uint8_t>((i % 32) * 8)};
  Texture* texture = Texture::createFromRGBA(&ramp[0].r, 32, 16);
  Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::createWhole(texture));
  sprite->setAnchorPoint(Vec2(0, 0));
  sprite->setColor(Color3B{255, 200, 0});
  add(sprite, 70, 5);
  TrueTypeLabel* text =
      TrueTypeLabel::create("Kept drawing", kLatinFont, 22, Size(0, 0), TextHAlignment::LEFT, TextVAlignment::TOP);
  text->setAnchorPoint(Vec2(0, 0));
  text->setColor(Color3B{20, 20, 20});
  add(text, 0, 60);
  Node* clip = add(ClippingRectNode::create(Rect(0, 0, 30, 30)), 150, 0);
  add(ColorLayer::create(Color4B{255, 255, 255, 200}, 60, 60), -10, -10, clip);
  return root;
}

// Pixels further apart than rounding allows, with the first one's place for the message.
int countDifferent(const std::vector<Color4B>& a, const std::vector<Color4B>& b, std::size_t& first) {
  int different = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    auto far = [](int x, int y) { return std::abs(x - y) > 2; };
    if (far(a[i].r, b[i].r) || far(a[i].g, b[i].g) || far(a[i].b, b[i].b)) {
      if (different++ == 0) first = i;
    }
  }
  return different;
}

TEST(PictureTest, LooksAsTheSubtreeDrawnDirectly) {
  engine::testing::initHeadless();
  struct Case {
    const char* output;
    int width, height;
    Vec2 position;
  };
  for (const Case& c :
       {Case{"plain", 614, 1024, Vec2(101, 203)}, Case{"between pixels", 614, 1024, Vec2(101.3f, 203.6f)},
        Case{"dense", 1228, 2048, Vec2(101.3f, 203.6f)}, Case{"letterboxed", 900, 1024, Vec2(101, 203)}}) {
    SCOPED_TRACE(c.output);
    OwnOutput out(c.width, c.height);
    RefPtr<Node> content = makeContent(c.position);
    std::vector<Color4B> direct = out.frame([&](Renderer& r) { content->visit(r, AffineTransform::IDENTITY, 255); });
    Picture picture;
    auto throughPicture = [&](Renderer& r) { picture.visit(*content, kArea, r, AffineTransform::IDENTITY, 255); };
    std::vector<Color4B> firstShown = out.frame(throughPicture);
    EXPECT_FALSE(picture.isCurrent(out.renderer())) << "the first showing is drawn directly";
    std::vector<Color4B> recording = out.frame(throughPicture);
    ASSERT_TRUE(picture.isCurrent(out.renderer()));
    const float scale = out.renderer().outputScale();
    EXPECT_EQ(picture.bytes(), 4L * (static_cast<long>(220 * scale) + 1) * (static_cast<long>(120 * scale) + 1));
    std::vector<Color4B> kept = out.frame(throughPicture);
    ASSERT_EQ(direct.size(), kept.size());
    std::size_t first = 0;
    EXPECT_EQ(countDifferent(direct, firstShown, first), 0) << "first at pixel " << first;
    EXPECT_EQ(countDifferent(direct, recording, first), 0) << "first at pixel " << first;
    EXPECT_EQ(countDifferent(direct, kept, first), 0) << "first at pixel " << first;
  }
}

// Moving, a picture keeps its drawing and moves by whole pixels; standing still again, it looks
// as direct drawing there.
TEST(PictureTest, StandingStillBetweenPixelsLooksAsDirectDrawing) {
  engine::testing::initHeadless();
  OwnOutput out(614, 1024);
  RefPtr<Node> content = makeContent(Vec2(101, 203));
  Picture picture;
  auto throughPicture = [&](Renderer& r) { picture.visit(*content, kArea, r, AffineTransform::IDENTITY, 255); };
  out.frame(throughPicture);
  out.frame(throughPicture);                                     // recorded
  content->getChildren().front()->setColor(Color3B{0, 0, 255});  // unseen until recorded again
  content->setPosition(101, 203.5f);
  const std::size_t insideRed = (1024 - 211) * 614 + 111;
  EXPECT_GT(out.frame(throughPicture)[insideRed].r, 100) << "moving, it shows its kept drawing";
  std::vector<Color4B> still = out.frame(throughPicture);
  std::vector<Color4B> direct = out.frame([&](Renderer& r) { content->visit(r, AffineTransform::IDENTITY, 255); });
  std::size_t first = 0;
  EXPECT_EQ(countDifferent(direct, still, first), 0) << "first at pixel " << first;
}

TEST(PictureTest, KeepsItsDrawingUntilInvalidatedOrTheRendererOrTheAreaChanges) {
  engine::testing::initHeadless();
  OwnOutput out(614, 1024);
  RefPtr<Node> content = Node::create();
  ColorLayer* square = ColorLayer::create(Color4B{255, 0, 0, 255}, 20, 20);
  content->addChild(square);
  Picture picture;
  Rect area(0, 0, 20, 20);
  auto frame = [&] {
    std::vector<Color4B> pixels =
        out.frame([&](Renderer& r) { picture.visit(*content, area, r, AffineTransform::IDENTITY, 255); });
    return pixels[(1024 - 10) * 614 + 10];  // the square's middle
  };
  auto red = [](Color4B c) { return c.r == 255 && c.g == 0; };
  auto green = [](Color4B c) { return c.g == 255 && c.r == 0; };
  EXPECT_TRUE(red(frame()));
  EXPECT_TRUE(red(frame()));  // recorded
  square->setColor(Color3B{0, 255, 0});
  EXPECT_TRUE(red(frame())) << "the kept drawing shows";
  picture.invalidate();
  EXPECT_TRUE(green(frame()));
  EXPECT_FALSE(picture.isCurrent(out.renderer())) << "drawn directly first";
  EXPECT_TRUE(green(frame()));
  EXPECT_TRUE(picture.isCurrent(out.renderer())) << "recorded when shown again";
  square->setColor(Color3B{255, 0, 0});
  Renderer::startNewGeneration();  // as when the view's SDL renderer is made anew
  EXPECT_FALSE(picture.isCurrent(out.renderer()));
  EXPECT_TRUE(red(frame()));
  picture.release();
  EXPECT_EQ(picture.bytes(), 0);
  EXPECT_TRUE(red(frame())) << "recorded again after a release";
  square->setColor(Color3B{0, 255, 0});
  area = Rect(0, 0, 20, 21);
  EXPECT_TRUE(green(frame())) << "recorded again for another area";
}

// A window moved to a denser screen, or made twice as large, doubles the output scale: a drawing
// kept from before would show at half its size and blurred, so it is recorded again.
TEST(PictureTest, IsRecordedAgainWhenTheOutputScaleChanges) {
  engine::testing::initHeadless();
  OwnOutput out(1228, 2048);
  out.renderer().setDesignSize(Size(1228, 2048));  // one output pixel per point
  RefPtr<Node> content = Node::create();
  ColorLayer* square = ColorLayer::create(Color4B{255, 0, 0, 255}, 20, 20);
  content->addChild(square);
  Picture picture;
  const Rect area(0, 0, 20, 20);
  auto frame = [&] {
    return out.frame([&](Renderer& r) { picture.visit(*content, area, r, AffineTransform::IDENTITY, 255); });
  };
  // 30 pixels right of and above the output's bottom-left corner: outside the square at one pixel
  // per point, inside it at two.
  auto atThirty = [&](const std::vector<Color4B>& pixels) { return pixels[(2048 - 31) * 1228 + 30]; };
  auto red = [](Color4B c) { return c.r == 255 && c.g == 0; };
  frame();
  frame();
  ASSERT_TRUE(picture.isCurrent(out.renderer()));
  ASSERT_FALSE(red(atThirty(frame())));

  out.renderer().setDesignSize(Size(614, 1024));
  ASSERT_EQ(out.renderer().outputScale(), 2);
  EXPECT_FALSE(picture.isCurrent(out.renderer()));
  EXPECT_TRUE(red(atThirty(frame()))) << "drawn directly at the new scale";
  EXPECT_TRUE(red(atThirty(frame()))) << "recorded at the new scale";
  EXPECT_TRUE(picture.isCurrent(out.renderer()));
  EXPECT_EQ(picture.bytes(), 4L * (40 + 1) * (40 + 1));
}

}  // namespace

// The nine-slice box drawn without one: each of its nine pieces a sprite of its own, stretched
// to its place, as a box with the given insets (left, top, right, bottom) and size would cut them.
RefPtr<Node> nineSprites(Texture* texture, const Rect& insets, Size size, Vec2 bottomLeft, Color3B color,
                         uint8_t opacity) {
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  const float sx[4] = {0, insets.origin.x, w - insets.size.width, w};   // source columns
  const float sy[4] = {0, insets.origin.y, h - insets.size.height, h};  // source rows, top down
  const float dx[4] = {0, insets.origin.x, size.width - insets.size.width, size.width};
  const float dy[4] = {size.height, size.height - insets.origin.y, insets.size.height, 0};
  RefPtr<Node> box = Node::create();
  box->setPosition(bottomLeft);
  box->setOpacity(opacity);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const Rect source(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
      Sprite* piece = Sprite::createWithSpriteFrame(SpriteFrame::create(texture, source, Vec2(), source.size));
      piece->setAnchorPoint(Vec2(0, 0));
      piece->setPosition(dx[col], dy[row + 1]);
      piece->setScaleX((dx[col + 1] - dx[col]) / source.size.width);
      piece->setScaleY((dy[row] - dy[row + 1]) / source.size.height);
      piece->setColor(color);
      box->addChild(piece);
    }
  }
  return box;
}

// A stretched nine-slice box on the software renderer is composed into a picture of its own and
// shown from it: it looks as its pieces drawn one by one, from its first showing on, and a new
// colour, size, frame, opacity or place shows at once.
TEST(PictureTest, AStretchedNineSliceLooksAsItsPiecesDrawnOneByOne) {
  engine::testing::initHeadless();
  for (const int width : {614, 1228}) {
    SCOPED_TRACE(width);
    OwnOutput out(width, width * 1024 / 614);
    // 24 x 24: opaque in the middle, an alpha ramp towards the edges, colours varying.
    std::vector<Color4B> pixels(24 * 24);
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        const int edge = std::min({x, y, 23 - x, 23 - y});
        pixels[y * 24 + x] = Color4B{static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10), 200,
                                     static_cast<uint8_t>(std::min(255, 60 + edge * 40))};
      }
    }
    Texture* texture = Texture::createFromRGBA(&pixels[0].r, 24, 24);
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWhole(texture), "stretched_test.png");
    Rect insets(8, 8, 8, 8);
    RefPtr<Scale9Sprite> box(Scale9Sprite::createWithSpriteFrameName("stretched_test.png", insets));
    box->setAnchorPoint(Vec2(0, 0));
    box->setContentSize(Size(300, 120));
    box->setPosition(100, 300);
    auto draw = [&](Renderer& r) { box->visit(r, AffineTransform::IDENTITY, 255); };
    const std::vector<std::function<void()>> changes = {[] {},
                                                        [&] {
                                                          box->setColor(Color3B{255, 200, 100});
                                                        },
                                                        [&] { box->setContentSize(Size(200, 160)); },
                                                        [&] { box->setCapInsets(insets = Rect(4, 6, 10, 3)); },
                                                        [&] { box->setOpacity(140); },
                                                        [&] { box->setPosition(100.5f, 300.25f); }};
    for (std::size_t i = 0; i < changes.size(); ++i) {
      SCOPED_TRACE(i);
      changes[i]();
      RefPtr<Node> pieces =
          nineSprites(texture, insets, box->getContentSize(), box->getPosition(), box->getColor(), box->getOpacity());
      const std::vector<Color4B> direct =
          out.frame([&](Renderer& r) { pieces->visit(r, AffineTransform::IDENTITY, 255); });
      std::size_t first = 0;
      for (int shown = 0; shown < 2; ++shown)  // recorded, then kept
        EXPECT_EQ(countDifferent(direct, out.frame(draw), first), 0) << "first at pixel " << first;
    }
  }
}

// A box wholly outside the clip shows nothing and keeps no picture.
TEST(PictureTest, ABoxOutsideTheClipKeepsNoPicture) {
  engine::testing::initHeadless();
  OwnOutput out(614, 1024);
  RefPtr<Node> content = Node::create();
  content->addChild(ColorLayer::create(Color4B{255, 0, 0, 255}, 20, 20));
  content->setPosition(700, 100);  // right of the output
  Picture picture;
  for (int frame = 0; frame < 3; ++frame)
    out.frame([&](Renderer& r) { picture.visit(*content, Rect(0, 0, 20, 20), r, AffineTransform::IDENTITY, 255); });
  EXPECT_EQ(picture.bytes(), 0);
}
