// The frame is drawn only when something changed, and the run loop knows how long it may sleep.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/engine.h"
#include "engine/run/test_support.h"

using namespace engine;
using engine::testing::stepFrames;

namespace {

// Steps the first frame of a new scene and then clears the statistics, so each test starts with
// nothing left to draw and counts from zero. The director is fetched before SetUp runs.
class DrawOnChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::initHeadless();
    scene = Scene::create();
    director->runWithScene(scene.get());
    stepFrames(1);
    director->frameStats().reset();
  }
  // Steps one frame; true when it was drawn.
  bool frameDrawn() {
    const std::size_t before = director->frameStats().drawnCount();
    stepFrames(1);
    return director->frameStats().drawnCount() > before;
  }
  Director* director = Director::getInstance();
  RefPtr<Scene> scene;
};

TEST_F(DrawOnChangeTest, OnlyFramesWithInputActionsOrTimersThatChangeWhatIsShownAreDrawn) {
  EXPECT_FALSE(frameDrawn());
  EXPECT_EQ(director->frameStats().skippedCount(), 1u);

  director->getEventDispatcher()->keyReleased(KeyCode::OTHER);
  EXPECT_TRUE(frameDrawn());
  EXPECT_FALSE(frameDrawn());

  Node* node = Node::create();
  scene->addChild(node);
  node->runAction(MoveTo::create(2.f / 60, Vec2(10, 0)));
  EXPECT_TRUE(frameDrawn());
  EXPECT_TRUE(frameDrawn());
  EXPECT_FALSE(frameDrawn());

  // A timer draws only when it changed what is shown.
  int fired = 0;
  node->schedule([&](float) { ++fired; }, "tick", 0.5f);
  EXPECT_NEAR(director->secondsUntilWork(), 0.5, 1e-4);
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(frameDrawn());
  EXPECT_EQ(fired, 1);
  node->schedule([&](float) { node->setPosition(Vec2(10, 0)); }, "tick", 0);
  EXPECT_FALSE(frameDrawn());  // already there
  std::vector<std::function<void()>> changes = {
      [&] { node->setPosition(Vec2(20, 0)); },
      [&] { node->setVisible(false); },
      [&] { node->setOpacity(100); },
      [&] {
        node->setColor(Color3B{1, 2, 3});
      },
      [&] { node->setScale(2); },
      [&] { node->setRotation(10); },
      [&] { node->setContentSize(Size(5, 5)); },
      [&] {
        if (node->getChildrenCount() == 0) node->addChild(Node::create());
      },
      [&] { node->removeAllChildren(); },
  };
  ui::Panel* panel = ui::Panel::create();
  scene->addChild(panel);
  stepFrames(1);
  changes.push_back([&] { panel->setEnabled(false); });  // a button would show its disabled frame
  changes.push_back([&] { panel->setBackgroundColor(Color4B{1, 2, 3, 255}); });
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    node->schedule([&, i](float) { changes[i](); }, "tick", 0);
    EXPECT_TRUE(frameDrawn());
    EXPECT_FALSE(frameDrawn());  // the same again changes nothing
  }
  node->unschedule("tick");

  director->setNeedsDraw();
  EXPECT_EQ(director->secondsUntilWork(), 0);
  EXPECT_TRUE(frameDrawn());
  EXPECT_FALSE(frameDrawn());
}

TEST_F(DrawOnChangeTest, APausedTimelineAndAListAtRestLeaveNothingToDo) {
  Layout layout = parseLayout(R"({"root": {"children": [
      {"kind": "list", "name": "List", "size": [200, 100], "items": [{"kind": "panel", "size": [200, 300]}]}]},
    "timeline": {"fps": 60, "animations": {"show": {"tracks": [
      {"node": "List", "property": "x", "keys": [[0, -200], [6, 0]]}]}}}})",
                              "draw_on_change");
  // Stops here on a layout that failed to parse, since both pointers are dereferenced below.
  ASSERT_TRUE(layout.root && layout.timeline);
  scene->addChild(layout.root.get());
  layout.root->runAction(layout.timeline.get());
  ASSERT_TRUE(layout.timeline->play("show", false));
  EXPECT_EQ(director->secondsUntilWork(), 0);
  // The last key is at 6 and the timeline runs at 60 fps, so the slide takes six frames, each of
  // them drawn.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(frameDrawn());
  // The timeline stays attached, ended; the list has laid itself out and does not glide.
  EXPECT_FALSE(layout.timeline->isPlaying());
  // With no timer pending the wait is very long rather than zero, even though the ended timeline
  // is still attached to its node.
  EXPECT_GT(director->secondsUntilWork(), 1000);
  EXPECT_FALSE(frameDrawn());
}

// A loop steps at its own rate, with the time gathered in between: the frames between draw nothing.
TEST_F(DrawOnChangeTest, AnEndlessLoopStepsAtItsRateAndKeepsItsPace) {
  Node* node = Node::create();
  scene->addChild(node);
  stepFrames(1);
  node->runAction(RepeatForever::create(RotateBy::create(1, 360), 15));
  int drawn = 0;
  for (int i = 0; i < 60; ++i) {
    EXPECT_LE(director->secondsUntilWork(), 1.0 / 15 + 1e-4);
    drawn += frameDrawn() ? 1 : 0;
  }
  EXPECT_EQ(drawn, 15);
  EXPECT_NEAR(node->getRotation(), 360, 1e-2);
}

}  // namespace
