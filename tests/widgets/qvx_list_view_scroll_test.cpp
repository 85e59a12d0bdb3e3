// Scrolling the list view as the wheel and the keys do (scrollBy), and reading and restoring its
// position (getScrollPosition, scrollToPosition).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "list_fixture.h"

using namespace engine;
using namespace list_testing;

namespace {

class ListScrollTest : public ListViewTest {
 protected:
  // Steps frames until the glide and any bounce are over, checking after every gliding frame that
  // the items still form one chain and, unless `allowGap`, that they cover the whole area. (A
  // bounce re-chains its followers one frame late.)
  void settle(bool allowGap = false) {
    for (int frame = 0; frame < 120; ++frame) {
      engine::testing::stepFrames(1);
      topsSeen.push_back(data.topOfItemZero(*list));
      if (list->isBouncing()) continue;
      ASSERT_TRUE(chained()) << "frame " << frame;
      if (!allowGap) {
        ASSERT_GE(active().front()->getPositionY(), 820) << "frame " << frame;
        ASSERT_LE(active().back()->getPositionY() - active().back()->getHeight(), 0) << "frame " << frame;
      }
    }
    ASSERT_FALSE(topsSeen.empty());
    EXPECT_FALSE(list->isBouncing());
  }
  std::vector<float> topsSeen;  // item 0's top after each frame
};

TEST_F(ListScrollTest, GlidesByTheWholeDistanceWithoutJumps) {
  fill(std::vector<float>(30, 200));
  list->scrollBy(500);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_FLOAT_EQ(data.topOfItemZero(*list), 820 + 500);
  // Smooth: it takes several frames, each moving the same way, none by more than half of it.
  float previous = 820;
  int movingFrames = 0;
  for (float top : topsSeen) {
    EXPECT_GE(top, previous);
    EXPECT_LE(top - previous, 250);
    movingFrames += top > previous ? 1 : 0;
    previous = top;
  }
  EXPECT_GE(movingFrames, 5);

  // Further requests add up; one the other way drops the rest of the glide.
  list->scrollBy(100);
  list->scrollBy(100);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_FLOAT_EQ(data.topOfItemZero(*list), 820 + 700);
  list->scrollBy(300);
  engine::testing::stepFrames(1);
  const float partWay = data.topOfItemZero(*list);
  list->scrollBy(-100);
  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_FLOAT_EQ(data.topOfItemZero(*list), partWay - 100);
}

TEST_F(ListScrollTest, StaysWithinTheDragRangeAndBouncesBackAtBothEnds) {
  fill(std::vector<float>(10, 300));  // 3000 points: 2180 to scroll
  list->scrollBy(-400);               // already at the top
  ASSERT_NO_FATAL_FAILURE(settle(true));
  EXPECT_GE(*std::min_element(topsSeen.begin(), topsSeen.end()), 820 - 50);
  EXPECT_FLOAT_EQ(data.topOfItemZero(*list), 820);

  topsSeen.clear();
  list->scrollBy(5000);
  ASSERT_NO_FATAL_FAILURE(settle(true));
  EXPECT_LE(*std::max_element(topsSeen.begin(), topsSeen.end()), 820 + 2180 + 50);
  EXPECT_FLOAT_EQ(data.topOfItemZero(*list), 820 + 2180);
  EXPECT_EQ(active().back()->index, 9);
}

TEST_F(ListScrollTest, PositionRoundTripsThroughScrollToPosition) {
  fill(std::vector<float>(30, 200));
  list->scrollToPosition({7, 35});
  engine::testing::stepFrames(30);
  EXPECT_EQ(list->getScrollPosition().index, 7);
  EXPECT_FLOAT_EQ(list->getScrollPosition().offset, 35);
  EXPECT_FLOAT_EQ(itemTop(7), 855);
  EXPECT_TRUE(chained());

  // Scrolled by hand: the first item reaching into the area and its top above the edge.
  list->scrollBy(180);
  engine::testing::stepFrames(60);
  EXPECT_EQ(list->getScrollPosition().index, 8);
  EXPECT_NEAR(list->getScrollPosition().offset, 15, 0.01);

  // An index past the data's end stands for the last item; the list's range then applies.
  list->scrollToPosition({500, 0});
  engine::testing::stepFrames(60);
  EXPECT_EQ(active().back()->index, 29);
}

TEST_F(ListScrollTest, PastTheEndShowsTheBottomOfTheLastItemHoweverTallItIs) {
  for (float lastHeight : {150.f, 1500.f}) {  // shorter and taller than the area (820 points)
    std::vector<float> heights(30, 200);
    heights.back() = lastHeight;
    fill(heights);
    list->scrollToPosition({std::numeric_limits<int>::max(), 0});
    engine::testing::stepFrames(60);
    QVX_ListViewItem* last = active().back().get();
    EXPECT_EQ(last->index, 29) << lastHeight;
    EXPECT_FLOAT_EQ(last->getPositionY() - last->getHeight(), 0) << "its bottom at the bottom edge: " << lastHeight;
    EXPECT_TRUE(chained());
  }
}

}  // namespace
