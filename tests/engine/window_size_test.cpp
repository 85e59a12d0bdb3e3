// A layout that follows the window: the design size is the output's size in points (its pixels
// over the scale), never below the minimum, and a running scene's layers hear of each change.
#include <gtest/gtest.h>

#include "engine/run/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/renderer.h"

namespace {

using engine::Director;
using engine::Size;

class SizeRecorder : public engine::Layer {
 public:
  static SizeRecorder* create() {
    auto* layer = new SizeRecorder();
    layer->autorelease();
    return layer;
  }
  void onDesignSizeChanged(Size size) override {
    Layer::onDesignSizeChanged(size);
    seen.push_back(size);
  }
  std::vector<Size> seen;
};

TEST(WindowSize, TheDesignSizeIsTheOutputInPointsNeverBelowTheMinimum) {
  struct Case {
    float scale;
    Size output, expected;
    float outputScale;
  };
  // clang-format off
  const Case cases[] = {
      {1, {1000, 700},  {1000, 700}, 1},   // landscape: more room, not a scaled column
      {2, {1228, 2048}, {614, 1024}, 2},   // the dense screen of today's 2x references
      {2, {1228, 1000}, {687.68f, 560}, 1.7857143f},  // below the minimum height: whole, smaller, no bars
      {1.5, {1500, 1500}, {1000, 1000}, 1.5},
  };
  // clang-format on
  Director* director = Director::getInstance();
  for (const Case& c : cases) {
    director->setDesignResolutionSize(614, 1024);
    director->followWindowSize(Size(360, 560));
    director->setScale(c.scale);
    ASSERT_TRUE(director->initView("test", true, c.output));
    EXPECT_FLOAT_EQ(director->getWinSize().width, c.expected.width) << c.output.width << "x" << c.output.height;
    EXPECT_FLOAT_EQ(director->getWinSize().height, c.expected.height) << c.output.width << "x" << c.output.height;
    EXPECT_FLOAT_EQ(director->getRenderer()->outputScale(), c.outputScale);
    director->shutdownView();
  }
}

TEST(WindowSize, ARunningSceneHearsOfEachNewSize) {
  Director* director = Director::getInstance();
  director->setDesignResolutionSize(614, 1024);
  ASSERT_TRUE(director->initView("test", true, Size(614, 1024)));
  engine::Scene* scene = engine::Scene::create();
  SizeRecorder* layer = SizeRecorder::create();
  scene->addChild(layer);
  director->runWithScene(scene);
  director->setDesignResolutionSize(1600, 900);
  director->setDesignResolutionSize(1600, 900);  // no change: not told again
  ASSERT_EQ(layer->seen.size(), 1u);
  EXPECT_FLOAT_EQ(layer->seen[0].width, 1600);
  EXPECT_FLOAT_EQ(layer->getContentSize().height, 900);
  EXPECT_FLOAT_EQ(scene->getContentSize().width, 1600);
  director->shutdownView();
}

}  // namespace
