// The wheel and the keys on the pages with a list: the reading list, the virtues text and the
// translation chooser. Only the list of the page in front moves.
#include <map>

#include "app_fixture.h"

using namespace engine;

namespace {

class Scrolling : public AppFixture {
 protected:
  static EventDispatcher* input() { return Director::getInstance()->getEventDispatcher(); }

  void press(KeyCode key) {
    input()->keyPressed(key);
    input()->keyReleased(key);
    settle();
  }
  void wheel(Vec2 at, float notches) {
    input()->scrolled(at, notches * 80);
    settle();
  }

  // A second of frames, noting the height of every item the list shows on the way.
  void settle() {
    for (int frame = 0; frame < 60; ++frame) {
      engine::testing::stepFrames(1);
      for (const auto& item : list->getActiveItems()) heights[item->index] = item->getHeight();
    }
  }

  // How far the list is scrolled from its start, in points.
  float scrolled() {
    const QVX_ListView::ScrollPosition at = list->getScrollPosition();
    float distance = at.offset;
    for (int i = 0; i < at.index; ++i) {
      EXPECT_TRUE(heights.count(i)) << "item " << i << " passed unseen";
      distance += heights[i];
    }
    return distance;
  }

  QVX_ListView* list = nullptr;
  std::map<int, float> heights;
};

const Vec2 kMiddle(307, 450);

TEST_F(Scrolling, WheelAndKeysMoveTheReadingList) {
  openReadingPage();
  list = scene->reading().getList();
  wheel(kMiddle, 3);
  EXPECT_NEAR(scrolled(), 240, 0.01);
  press(KeyCode::PAGE_DOWN);  // a screen: the list's area
  EXPECT_NEAR(scrolled(), 240 + 820, 0.01);
  press(KeyCode::UP);
  EXPECT_NEAR(scrolled(), 240 + 820 - 40, 0.01);
  press(KeyCode::SPACE);
  EXPECT_NEAR(scrolled(), 240 + 2 * 820 - 40, 0.01);
  wheel(kMiddle, -0.5f);  // a touchpad's fraction of a notch
  EXPECT_NEAR(scrolled(), 200 + 2 * 820 - 40, 0.01);
  press(KeyCode::PAGE_UP);
  EXPECT_NEAR(scrolled(), 200 + 820 - 40, 0.01);

  press(KeyCode::END);
  EXPECT_EQ(list->getActiveItems().back()->index, app().globals.featuredSurahEntity->ayahCount - 1);
  press(KeyCode::HOME);
  EXPECT_EQ(list->getScrollPosition().index, 0);
  EXPECT_NEAR(list->getScrollPosition().offset, 0, 0.01);
  // Past the start: the same 50-point limit as a drag, and back to the start.
  wheel(kMiddle, -5);
  EXPECT_FLOAT_EQ(scrolled(), 0);
  EXPECT_FLOAT_EQ(list->getActiveItems().front()->getPositionY(), 820);
}

TEST_F(Scrolling, OnTheVirtuesPageOnlyTheVirtuesTextMoves) {
  list = scene->reading().getList();  // filled, but off the screen
  ui::ListView* text = scene->virtues().getList();
  const Vec2 middle =
      text->convertToWorldSpace(Vec2(text->getContentSize().width / 2, text->getContentSize().height / 2));
  wheel(middle, 1);
  EXPECT_FLOAT_EQ(text->getScrollOffset(), 80);
  EXPECT_FLOAT_EQ(scrolled(), 0);
  press(KeyCode::PAGE_DOWN);
  const float afterPage = text->getScrollOffset();
  EXPECT_GT(afterPage, 80);
  press(KeyCode::END);
  EXPECT_GE(text->getScrollOffset(), afterPage);
  press(KeyCode::PAGE_DOWN);  // already at the end: stays
  const float end = text->getScrollOffset();
  press(KeyCode::DOWN);
  EXPECT_FLOAT_EQ(text->getScrollOffset(), end);
  press(KeyCode::HOME);
  EXPECT_FLOAT_EQ(text->getScrollOffset(), 0);
  EXPECT_FLOAT_EQ(scrolled(), 0);

  // Under the exit question nothing scrolls.
  back();
  waitSeconds(0.6f);
  ASSERT_TRUE(scene->exitQuestion().isAsking());
  wheel(middle, 2);
  press(KeyCode::PAGE_DOWN);
  EXPECT_FLOAT_EQ(text->getScrollOffset(), 0);
}

TEST_F(Scrolling, TheChooserScrollsOnItsOwnPage) {
  openSettings();
  tap("Panel_2/Image_2_1_0/Button_15");
  waitForAnimations();
  ASSERT_EQ(scene->currentPage(), PageId::Translations);
  list = scene->chooser().getList();
  for (int row = 0; row < list->getActiveItems().back()->index; ++row) heights[row] = 88;  // rows above, unseen
  const float start = scrolled();  // the chooser opens at the chosen translation
  wheel(kMiddle, 2);
  EXPECT_NEAR(scrolled(), start + 160, 0.01);
  press(KeyCode::DOWN);
  EXPECT_NEAR(scrolled(), start + 200, 0.01);
  EXPECT_FLOAT_EQ(scene->reading().getList()->getScrollPosition().offset, 0);  // the reading list stays
}

}  // namespace
