// The list view driven by touches on the virtual clock: first fill, covering the area with reused
// items, taps, swipes with their per-frame decay, the 50-point refusal, bounces, jumps, rebinding.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "list_fixture.h"

using namespace engine;
using namespace list_testing;

namespace {

TEST_F(ListViewTest, EmptyDataShowsTheEmptyLabelUntilThereIsData) {
  fill({});
  TrueTypeLabel* empty = list->getEmptyLabel();
  EXPECT_TRUE(empty->isVisible());
  EXPECT_EQ(empty->getString(), "--- empty ---");
  EXPECT_EQ(empty->getPosition(), Vec2(307, 410));
  EXPECT_TRUE(active().empty());

  fill({100, 100});
  EXPECT_FALSE(empty->isVisible());
  EXPECT_EQ(activeIndices(), (std::vector<int>{0, 1}));
}

TEST_F(ListViewTest, FirstFillFromStartIndexCoversTheAreaAndStops) {
  data.heights.assign(30, 200);
  list->jumpToIndex(5);
  // Item 5 on the top edge; items are added until the area's bottom edge is passed.
  EXPECT_EQ(activeIndices(), (std::vector<int>{5, 6, 7, 8, 9}));
  EXPECT_FLOAT_EQ(itemTop(5), 820);
  EXPECT_TRUE(chained());
  ASSERT_FALSE(delegate.firstIndices.empty());
  EXPECT_EQ(delegate.firstIndices.front(), 5);
  EXPECT_EQ(data.made, 5);
  for (const auto& item : active()) {
    EXPECT_FLOAT_EQ(item->width, 614);
    EXPECT_EQ(static_cast<FixedItem*>(item.get())->layouts, 1);
    EXPECT_TRUE(item->isVisible());
    EXPECT_FLOAT_EQ(item->getPositionX(), 0);
  }
}

TEST_F(ListViewTest, TapIsAVerticalDifferenceUnder20PointsWhateverTheHorizontal) {
  struct Case {
    float dx, dy;
    bool tap;
  };
  for (const Case c : {Case{0, 19, true}, Case{250, 19, true}, Case{0, -19, true}, Case{0, 20, false},
                       Case{0, -20, false}, Case{-250, 20, false}}) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    fill({300, 300, 300, 300});
    delegate.calls.clear();
    const Vec2 down(300, 700), up(300 + c.dx, 700 + c.dy);
    tap(down, up);
    if (c.tap) {
      const std::string at = std::to_string(int(up.x)) + "," + std::to_string(int(up.y));
      EXPECT_EQ(delegate.calls, (std::vector<std::string>{"clicked 0", "clicked 0 at " + at}));
    } else {
      EXPECT_TRUE(delegate.calls.empty());
    }
    engine::testing::stepFrames(30);
  }
}

TEST_F(ListViewTest, TapFindsTheItemUnderTheFingerAndNothingOnEmptySpace) {
  fill({300, 200});
  tap(Vec2(100, 400), Vec2(100, 405));
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"clicked 1", "clicked 1 at 100,405"}));
  delegate.calls.clear();
  tap(Vec2(100, 200), Vec2(100, 200));  // below the last item
  EXPECT_TRUE(delegate.calls.empty());
}

// 300 points up in 150 ms: speed 2, so the first frame moves 100 points, each next one 1.02
// times less, until the speed is below 0.01.
TEST_F(ListViewTest, SwipeKeepsMovingWithThePerFrameDecay) {
  fill({10000, 10000});
  drag(Vec2(300, 200), Vec2(300, 500), 9);
  EXPECT_TRUE(list->isInertia());
  std::vector<float> steps;
  float top = data.topOfItemZero(*list);
  for (int frame = 0; frame < 400 && list->isInertia(); ++frame) {
    engine::testing::stepFrames(1);
    const float now = data.topOfItemZero(*list);
    steps.push_back(now - top);
    top = now;
  }
  ASSERT_FALSE(list->isInertia());
  ASSERT_GT(steps.size(), 10u);
  EXPECT_NEAR(steps[0], 100, 1.5);  // 300 / (150 ± 1 ms) × 50
  // The count of moves: the speed divided by 1.02 each frame until it is below 0.01.
  int expectedMoves = 1;
  for (float speed = steps[0] / 50; (speed = static_cast<float>(speed / 1.02)) >= 0.01f;) ++expectedMoves;
  EXPECT_NEAR(double(steps.size()), expectedMoves, 1);
  for (size_t k = 0; k < steps.size(); ++k) {
    ASSERT_NEAR(steps[k], steps[0] / std::pow(1.02, double(k)), 0.02) << "frame " << k;
  }
  EXPECT_FALSE(list->isBouncing());  // nothing to spring back to in the middle of the list
}

TEST_F(ListViewTest, SlowSwipeGivesNoInertia) {
  fill({10000, 10000});
  drag(Vec2(300, 200), Vec2(300, 500), 9, 25);  // 34 frames: more than 500 ms
  EXPECT_FALSE(list->isInertia());
  const float top = data.topOfItemZero(*list);
  EXPECT_FLOAT_EQ(top, 820 + 300);
  engine::testing::stepFrames(30);
  EXPECT_FLOAT_EQ(data.topOfItemZero(*list), top);
}

// Down past the top: moves stop 50 points below the edge; released, item 0 springs back with an
// overshoot in 0.2 s and the items below follow it.
TEST_F(ListViewTest, DragPastTheTopIsRefusedAt50PointsAndBouncesBack) {
  fill({300, 300, 300, 300});
  drag(Vec2(300, 700), Vec2(300, 620), 8, 40);
  EXPECT_FLOAT_EQ(itemTop(0), 770);
  EXPECT_TRUE(chained());
  EXPECT_TRUE(list->isBouncing());
  float highest = 0;
  for (int frame = 0; frame < 12; ++frame) {
    engine::testing::stepFrames(1);
    highest = std::max(highest, itemTop(0));
  }
  EXPECT_GT(highest, 820.5f);  // ease-back overshoot
  engine::testing::stepFrames(2);
  EXPECT_FALSE(list->isBouncing());
  EXPECT_FLOAT_EQ(itemTop(0), 820);
  EXPECT_TRUE(chained());
}

TEST_F(ListViewTest, QuickSwipePastTheTopTurnsIntoABounce) {
  fill({300, 300, 300, 300});
  drag(Vec2(300, 700), Vec2(300, 660), 4);  // 40 down in 67 ms
  EXPECT_TRUE(list->isInertia());
  engine::testing::stepFrames(1);  // the inertial move is refused: it would pass the margin
  EXPECT_FALSE(list->isInertia());
  EXPECT_TRUE(list->isBouncing());
  engine::testing::stepFrames(20);
  EXPECT_FLOAT_EQ(itemTop(0), 820);
  EXPECT_TRUE(chained());
}

TEST_F(ListViewTest, DragPastTheBottomIsRefusedAt50PointsAndBouncesBack) {
  fill({300, 300, 300, 300});
  // 1200 of content in 820: 380 up brings the last bottom to the edge, 50 more is the limit.
  drag(Vec2(300, 100), Vec2(300, 800), 70, 40);
  EXPECT_FLOAT_EQ(active().back()->getPositionY() - 300, 50);
  EXPECT_EQ(active().back()->index, 3);
  engine::testing::stepFrames(20);
  EXPECT_FLOAT_EQ(active().back()->getPositionY() - 300, 0);
  EXPECT_TRUE(chained());
}

// Content shorter than the area: released after a drag up, the first item's top returns to the
// top edge (the last item's bottom does not go to the bottom edge).
TEST_F(ListViewTest, ShortContentBouncesToTheTopEdge) {
  fill({400, 390});
  drag(Vec2(300, 300), Vec2(300, 320), 4, 40);
  EXPECT_FLOAT_EQ(itemTop(0), 840);
  engine::testing::stepFrames(20);
  EXPECT_FLOAT_EQ(itemTop(0), 820);
  EXPECT_FLOAT_EQ(itemTop(1), 420);
}

TEST_F(ListViewTest, JumpToIndexThenDragDownBringsBackTheItemsAbove) {
  data.heights.assign(20, 200);
  list->jumpToIndex(3);
  EXPECT_EQ(active().front()->index, 3);
  EXPECT_FLOAT_EQ(itemTop(3), 820);
  drag(Vec2(300, 810), Vec2(300, 10), 80, 40);
  // 600 to bring item 0 to the edge, then 50 more before moves are refused.
  EXPECT_EQ(active().front()->index, 0);
  EXPECT_FLOAT_EQ(itemTop(0), 770);
  EXPECT_TRUE(chained());
  EXPECT_EQ(delegate.firstIndices.back(), 0);
  engine::testing::stepFrames(20);
  EXPECT_FLOAT_EQ(itemTop(0), 820);
}

// A jump or a rebuild while the list springs back or glides starts from a list at rest: the
// animation of an item that has just been taken off screen must not move it once it is reused.
TEST_F(ListViewTest, JumpOrRebuildDuringABounceOrGlideLeavesTheNewItemsInPlace) {
  for (int rebuild : {0, 1}) {
    for (int glide : {0, 1}) {
      SCOPED_TRACE(std::string(rebuild ? "rebuild" : "jump") + (glide ? " while gliding" : " while bouncing"));
      data.heights.assign(20, 200);
      list->jumpToIndex(0);
      if (glide) {
        drag(Vec2(300, 200), Vec2(300, 500), 9);  // a quick swipe up: inertia
        ASSERT_TRUE(list->isInertia());
      } else {
        drag(Vec2(300, 700), Vec2(300, 620), 8, 40);  // past the top, released: a bounce
        ASSERT_TRUE(list->isBouncing());
      }
      engine::testing::stepFrames(3);
      if (rebuild) {
        list->recreateListViewData();
      } else {
        list->jumpToIndex(3);
      }
      engine::testing::stepFrames(30);
      EXPECT_FLOAT_EQ(itemTop(rebuild ? 0 : 3), 820);
      EXPECT_TRUE(chained());
      EXPECT_FALSE(list->isBouncing());
      EXPECT_FALSE(list->isInertia());
    }
  }
}

// Scrolling a long list to its end makes only the items one screen needs, keeps the area covered
// at every step, and hides the waiting items.
TEST_F(ListViewTest, ScrollingAllTheWayReusesItemsAndKeepsTheAreaCovered) {
  data.heights.assign(200, 100);
  for (int k = 0; k < 60; ++k) data.heights[k * 3] = 170;  // some variety
  list->recreateListViewData();
  const float total = std::accumulate(data.heights.begin(), data.heights.end(), 0.0f);
  for (int round = 0; round < 40 && active().back()->index + 1 < int(data.heights.size()); ++round) {
    touches()->touchBegan(0, Vec2(300, 10));
    for (int i = 1; i <= 80; ++i) {
      touches()->touchMoved(0, Vec2(300, 10 + 10 * i));
      ASSERT_TRUE(chained());
      ASSERT_GE(active().front()->getPositionY(), 820);
      if (active().back()->index + 1 < int(data.heights.size())) {
        ASSERT_LE(active().back()->getPositionY() - active().back()->getHeight(), 0);
      }
    }
    engine::testing::stepFrames(40);
    touches()->touchEnded(0, Vec2(300, 810));
  }
  EXPECT_EQ(active().back()->index, 199);
  // At most ten rows of 100 reach into the area at once, and one more may wait just above it.
  EXPECT_LE(data.made, 820 / 100 + 3);
  for (const auto& item : list->getReuseItems()) EXPECT_FALSE(item->isVisible());
  for (const auto& item : active()) EXPECT_TRUE(item->isVisible());
  engine::testing::stepFrames(20);
  EXPECT_FLOAT_EQ(data.topOfItemZero(*list), total);  // the last bottom rests on the bottom edge
}

TEST_F(ListViewTest, InvalidateRebindsInPlaceAndRecreateStartsAgain) {
  data.heights.assign(10, 200);
  list->recreateListViewData();
  drag(Vec2(300, 100), Vec2(300, 350), 25, 40);
  engine::testing::stepFrames(20);
  const float top = active().front()->getPositionY();
  const int firstIndex = active().front()->index;
  data.heights.assign(10, 150);
  list->invalidate();
  EXPECT_FLOAT_EQ(itemTop(firstIndex), top);
  EXPECT_TRUE(chained());
  for (const auto& item : active()) EXPECT_FLOAT_EQ(item->getHeight(), 150);

  std::vector<std::pair<FixedItem*, int>> before;
  for (const auto& item : active()) {
    auto* fixed = static_cast<FixedItem*>(item.get());
    before.emplace_back(fixed, fixed->removals);
  }
  list->recreateListViewData();
  for (auto [item, removals] : before) EXPECT_EQ(item->removals, removals + 1);
  EXPECT_EQ(active().front()->index, 0);
  EXPECT_FLOAT_EQ(itemTop(0), 820);
  EXPECT_TRUE(chained());
}

TEST_F(ListViewTest, TouchesIgnoredWhileTheListLiesOffScreen) {
  fill({300, 300, 300, 300});
  list->setPosition(700, 0);
  delegate.calls.clear();
  drag(Vec2(300, 100), Vec2(300, 500), 10);
  tap(Vec2(300, 700), Vec2(300, 700));
  EXPECT_FLOAT_EQ(itemTop(0), 820);
  EXPECT_TRUE(delegate.calls.empty());
  EXPECT_FALSE(list->isInertia());
}

}  // namespace
