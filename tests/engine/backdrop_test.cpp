// A backdrop shows the page under it from its picture, and the frame looks as the same scene
// drawn directly: at first, and after each kind of change under it or over it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/run/director.h"
#include "engine/run/test_support.h"

using namespace engine;
using engine::testing::stepFrames;

namespace {

const Color4B kDim{0, 0, 0, 187};

class BackdropTest : public ::testing::Test {
 public:
  // The scene: a page of many small squares over an opaque fill, and a modal layer holding a
  // square drawn before it, the backdrop (a square under its dim and one over it) and a panel
  // after it; a toast over everything.
  void SetUp() override {
    engine::testing::initHeadless();
    scene = Scene::create();
    pageSquares.clear();
    page = add(scene.get(), ColorLayer::create(Color4B{200, 180, 160, 255}), 0, 0);
    for (int i = 0; i < 60; ++i) {
      const auto shade = static_cast<uint8_t>(i * 4);
      pageSquares.push_back(add(page, ColorLayer::create(Color4B{shade, 90, 200, 255}, 30, 30), 10 + (i % 10) * 55,
                                100 + (i / 10) * 120));
    }
    Layer* modal = Layer::create();
    scene->addChild(modal, 10);
    add(modal, ColorLayer::create(Color4B{0, 255, 0, 255}, 40, 40), 20, 900)->setLocalZOrder(-1);
    backdrop = Backdrop::create(kDim);
    modal->addChild(backdrop);
    add(backdrop, ColorLayer::create(Color4B{0, 0, 255, 255}, 40, 40), 80, 900)->setLocalZOrder(-1);
    overSquare = add(backdrop, ColorLayer::create(Color4B{255, 255, 255, 255}, 40, 40), 140, 900);
    panel = add(modal, ColorLayer::create(Color4B{250, 240, 0, 230}, 300, 200), 150, 400);
    add(scene.get(), ColorLayer::create(Color4B{255, 0, 0, 128}, 100, 50), 250, 50)->setLocalZOrder(20);
    Director::getInstance()->runWithScene(scene.get());
    stepFrames(1);
  }

  Node* add(Node* parent, Node* child, float x, float y) {
    child->setPosition(x, y);
    parent->addChild(child);
    return child;
  }

  // The frame as the scene's own visit draws it, and its draw calls.
  std::vector<Color4B> frame(int& drawCalls) {
    std::vector<Color4B> pixels = engine::testing::captureFrame().pixels;
    drawCalls = SceneContext::get().renderer->drawCallsLastFrame();
    return pixels;
  }
  // The same scene drawn node by node, as without backdrops.
  std::vector<Color4B> directFrame() {
    Renderer& renderer = *SceneContext::get().renderer;
    renderer.beginFrame(Color4B{0, 0, 0, 255});
    scene->Node::visit(renderer, AffineTransform::IDENTITY, 255);
    renderer.endFrame();
    std::vector<Color4B> pixels;
    int w = 0, h = 0;
    EXPECT_TRUE(renderer.readPixels(pixels, w, h));
    return pixels;
  }
  static int differingPixels(const std::vector<Color4B>& a, const std::vector<Color4B>& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
      count += a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a;
    return count;
  }

  RefPtr<Scene> scene;
  Node* page = nullptr;
  std::vector<Node*> pageSquares;
  Backdrop* backdrop = nullptr;
  Node* overSquare = nullptr;
  Node* panel = nullptr;
};

// SetUp drew the first frame with the dim directly; the next whole frame records the page.
TEST_F(BackdropTest, ThePageUnderTheDimComesFromThePictureAndLooksAsDrawnDirectly) {
  int drawCalls = 0;
  frame(drawCalls);  // recorded
  const std::vector<Color4B> shown = frame(drawCalls);
  EXPECT_EQ(differingPixels(shown, directFrame()), 0);
  const int directCalls = SceneContext::get().renderer->drawCallsLastFrame();
  EXPECT_LT(drawCalls, 10);  // the picture, what is over the dim and the toast
  EXPECT_GT(directCalls, 60);
}

TEST_F(BackdropTest, EveryChangeShowsInTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void(BackdropTest&)> change;
    int frames;        // stepped before the frame looked at; the change runs in the last of them
    bool pictureKept;  // that frame did not draw the page
  };
  // clang-format off
  const Case cases[] = {
    {"an action moves a page square", [](BackdropTest& t) {
        t.pageSquares[3]->runAction(MoveTo::create(2.f / 60, Vec2(300, 300))); }, 1, false},
    {"a timer recolours a page square", [](BackdropTest& t) {
        Node* square = t.pageSquares[5];
        square->schedule([square](float) { square->setColor(Color3B{255, 0, 255}); square->unschedule("tint"); },
                         "tint", 0); }, 1, false},
    {"a page square removes itself", [](BackdropTest& t) {
        Node* square = t.pageSquares[7];
        square->runAction(CallFunc::create([square] { square->removeFromParent(); })); }, 1, false},
    {"an action fades the modal layer", [](BackdropTest& t) {
        Node* modal = t.backdrop->getParent();
        modal->runAction(CallFunc::create([modal] { modal->setOpacity(128); })); }, 1, false},
    {"an action moves the panel over the dim", [](BackdropTest& t) {
        t.panel->runAction(MoveTo::create(2.f / 60, Vec2(100, 300))); }, 1, true},
    {"an action moves a square of the backdrop's own", [](BackdropTest& t) {
        t.overSquare->runAction(MoveTo::create(2.f / 60, Vec2(400, 950))); }, 1, true},
    {"the backdrop hides while the page changes, then shows again", [](BackdropTest& t) {
        t.backdrop->setVisible(false);
        t.pageSquares[9]->setColor(Color3B{0, 0, 0});
        t.backdrop->setVisible(true); }, 0, false},
    {"a second backdrop shows over the first", [](BackdropTest& t) {
        t.scene->addChild(Backdrop::create(Color4B{0, 0, 80, 100}), 30); }, 0, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    int drawCalls = 0;
    frame(drawCalls);  // the picture is recorded
    c.change(*this);
    stepFrames(c.frames);
    const std::vector<Color4B> shown = frame(drawCalls);
    EXPECT_EQ(differingPixels(shown, directFrame()), 0);
    EXPECT_EQ(drawCalls < 10, c.pictureKept) << drawCalls << " draw calls";
  }
}

// With the page under the dim unchanged, a frame that only timers and actions asked for redraws
// just where what lies over the dim was drawn then and is drawn now; the output, read as it
// stands, looks as the whole scene drawn directly. Any other change draws the whole frame.
TEST_F(BackdropTest, OverAnUnchangedPageAFrameRedrawsOnlyWhatLiesOverTheDim) {
  struct Case {
    const char* what;
    std::function<void(BackdropTest&)> change;
    bool partly;  // the frames after it drew part of the output
  };
  // clang-format off
  const Case cases[] = {
    {"an action moves a square of the backdrop's own", [](BackdropTest& t) {
        t.overSquare->runAction(MoveTo::create(0.5f, Vec2(400, 500))); }, true},
    {"an endless loop turns it", [](BackdropTest& t) {
        t.overSquare->runAction(RepeatForever::create(RotateBy::create(0.2f, 360))); }, true},
    {"a timer moves the panel over the dim", [](BackdropTest& t) {
        Node* panel = t.panel;
        panel->schedule([panel](float) { panel->setPositionX(panel->getPositionX() + 7); }, "slide", 0); }, true},
    {"a timer recolours a page square, an action moves a square over the dim", [](BackdropTest& t) {
        Node* square = t.pageSquares[5];
        square->schedule([square](float) { square->setColor(Color3B{uint8_t(square->getColor().r == 0 ? 255 : 0), 0, 0}); },
                         "tint", 0);
        t.overSquare->runAction(MoveTo::create(0.5f, Vec2(400, 500))); }, false},
    {"a call outside any step moves a square over the dim and asks for a frame", [](BackdropTest& t) {
        t.overSquare->setPosition(300, 600);
        Director::getInstance()->setNeedsDraw(); }, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Director::getInstance()->setNeedsDraw();
    stepFrames(1);  // the new scene drawn whole, with the picture
    c.change(*this);
    Renderer& renderer = *SceneContext::get().renderer;
    for (int check = 0; check < 3; ++check) {
      SCOPED_TRACE(check);
      stepFrames(3);  // an endless loop steps at least once
      SDL_Rect damage{};
      EXPECT_EQ(renderer.frameDamage(damage), c.partly);
      if (c.partly) {
        EXPECT_LT(damage.w * damage.h, 614 * 1024 * 3 / 4);
      }
      std::vector<Color4B> shown;
      int w = 0, h = 0;
      ASSERT_TRUE(renderer.readPixels(shown, w, h));
      // Drawn over the output, the same scene as the frame shown, and no frame damage after it.
      EXPECT_EQ(differingPixels(shown, directFrame()), 0);
    }
  }
}

}  // namespace
