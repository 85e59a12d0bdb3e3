// The page state machine: buttons, the back key and the virtues texts.
#include "app_fixture.h"

using Pages = AppFixture;

TEST_F(Pages, OpeningEndsOnTheVirtuesPageWithTheSurahLoaded) {
  EXPECT_EQ(scene->currentPage(), PageId::Virtues);
  EXPECT_EQ(scene->lastAnimation(), Animation::OpeningToVirtues);
  EXPECT_EQ(scene->virtues().getLabel()->getString(), scene->virtues().text(0));
  EXPECT_FALSE(scene->virtues().text(0).empty());
  EXPECT_EQ(static_cast<int>(scene->reading().ayats().size()), app().globals.featuredSurahEntity->ayahCount);
  // The reading list is filled but kept off the screen until the reading page opens.
  EXPECT_EQ(scene->getRoot()->findByPath("Panel_2/Node_Quran")->getPosition(), engine::Vec2(-1000, 0));
  EXPECT_FALSE(scene->reading().getList()->getActiveItems().empty());
  EXPECT_EQ(firstVisibleIndex(), 0);
}

TEST_F(Pages, ReadingPageShowsTheListAtTheEndOfItsAnimation) {
  tap("Panel_2/Button_to_surah");
  EXPECT_EQ(scene->currentPage(), PageId::Reading);  // the page changes when the animation starts
  EXPECT_EQ(scene->getRoot()->findByPath("Panel_2/Node_Quran")->getPosition(), engine::Vec2(-1000, 0));
  waitForAnimations();
  EXPECT_EQ(scene->getRoot()->findByPath("Panel_2/Node_Quran")->getPosition(), engine::Vec2(0, 0));
}

TEST_F(Pages, SecondPressOfTheRecitationButtonDuringItsAnimationIsDropped) {
  openReadingPage();
  tap("Panel_2/Image_4/Button_7");
  ASSERT_TRUE(scene->isAnimating());
  EXPECT_EQ(scene->currentPage(), PageId::Recitation);
  tap("Panel_2/Image_4/Button_7");
  EXPECT_EQ(scene->lastAnimation(), Animation::RecitationPanelUp);
  EXPECT_EQ(scene->currentPage(), PageId::Recitation);
  waitForAnimations();
  tap("Panel_2/Image_4/Button_7");
  EXPECT_EQ(scene->lastAnimation(), Animation::RecitationPanelDown);
  EXPECT_EQ(scene->currentPage(), PageId::Reading);
}

TEST_F(Pages, BackKeyDuringAnAnimationDoesNothing) {
  tap("Panel_2/Button_to_surah");
  ASSERT_TRUE(scene->isAnimating());
  back();
  EXPECT_EQ(scene->lastAnimation(), Animation::VirtuesToReading);
  waitForAnimations();
  EXPECT_EQ(scene->currentPage(), PageId::Reading);
}

TEST_F(Pages, BackKeyWalksThePagesBack) {
  openSettings();
  back();
  EXPECT_EQ(scene->lastAnimation(), Animation::SettingsToReading);  // to the reading page, not the virtues page
  waitForAnimations();
  EXPECT_EQ(scene->currentPage(), PageId::Reading);

  tap("Panel_2/Image_4/Button_7");
  waitForAnimations();
  back();
  EXPECT_EQ(scene->lastAnimation(), Animation::RecitationPanelDown);
  waitForAnimations();

  tap("Panel_2/Image_4/Button_6");
  waitForAnimations();
  tap("Panel_2/Image_2_1_0/Button_15");
  waitForAnimations();
  EXPECT_EQ(scene->currentPage(), PageId::Translations);
  back();
  EXPECT_EQ(scene->lastAnimation(), Animation::TranslationsToSettings);
  waitForAnimations();
  EXPECT_EQ(scene->currentPage(), PageId::Settings);
  back();
  waitForAnimations();
  back();
  EXPECT_EQ(scene->lastAnimation(), Animation::ReadingToVirtues);
  EXPECT_EQ(scene->getRoot()->findByPath("Panel_2/Node_Quran")->getPosition(), engine::Vec2(-1000, 0));
  waitForAnimations();
  EXPECT_EQ(scene->currentPage(), PageId::Virtues);
}

// Each text opens at its top, however far the one before was read.
TEST_F(Pages, LeavingTheReadingPageThreeTimesCyclesTheVirtuesTexts) {
  const engine::Vec2 middle = centreOf(scene->virtues().getList());
  for (int expected : {1, 2, 0}) {
    drag(middle, middle + engine::Vec2(0, 300), 20);
    waitSeconds(1);
    ASSERT_GT(scene->virtues().getList()->getScrollOffset(), 0);
    openReadingPage();
    back();
    waitForAnimations();
    EXPECT_EQ(scene->virtues().shownIndex(), expected);
    EXPECT_EQ(scene->virtues().getLabel()->getString(), scene->virtues().text(expected));
    EXPECT_EQ(scene->virtues().getList()->getScrollOffset(), 0);
  }
}

TEST_F(Pages, ButtonsOfOtherPagesCannotBeHit) {
  // On the virtues page, the reading page's and the settings panel's buttons are out of reach.
  // A button lying off the screen cannot be reached by a finger; one on the screen must not answer.
  const engine::Rect screen(0, 0, 614, 1024);
  for (const char* path : {"Panel_2/Image_4/Button_7", "Panel_2/Image_4/Button_6", "Panel_2/Image_2/Button_2",
                           "Panel_4/Button_8", "Panel_Translate/Image_Header_Translate/Button_18"}) {
    const engine::Vec2 centre = centreOf(node(path));
    if (!screen.containsPoint(centre)) continue;
    tapAt(centre);
    EXPECT_FALSE(scene->isAnimating()) << path;
    EXPECT_EQ(scene->currentPage(), PageId::Virtues) << path;
  }
  EXPECT_TRUE(app().globals.settings.tajweed);
  EXPECT_EQ(scene->recitation().getPlayButton()->getTag(), 0);

  // Over the settings panel, the reading page's toolbar is out of reach.
  openSettings();
  tapAt(centreOf(node("Panel_2/Image_4/Button_7")));
  EXPECT_NE(scene->lastAnimation(), Animation::RecitationPanelUp);
  EXPECT_NE(scene->currentPage(), PageId::Recitation);
}
