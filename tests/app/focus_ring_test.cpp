// Keyboard focus in the running app: the order of the ring on a page, Shift+Tab and wrapping, the
// zoom rows as sliders, Space paging the reading list while nothing is focused, keys with Ctrl
// left to the shortcuts, dialogs answered by Return and Escape, and F1's list of keys.
#include "app/focus_ring.h"
#include "app/filter_field.h"

#include "app_fixture.h"
#include "engine/ui/button.h"

namespace {

class FocusKeys : public AppFixture {
 protected:
  void press(engine::KeyCode key, engine::KeyModifiers modifiers = {}) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->keyPressed(key, modifiers);
    engine::testing::stepFrames(1);
    dispatcher->keyReleased(key, modifiers);
    engine::testing::stepFrames(1);
  }
  engine::Node* focused() const { return scene->focusRing().focused(); }
  std::string focusedName() const { return focused() ? focused()->getName() : "(none)"; }
};

TEST_F(FocusKeys, TabWalksTheSettingsInReadingOrderAndShiftTabWalksBack) {
  openSettings();
  EXPECT_EQ(focused(), nullptr);
  EXPECT_FALSE(scene->focusRing().ringNode()->isVisible());
  // The controls as they stand, top to bottom, left to right; a zoom row is one stop.
  const std::vector<std::string> order = {"Panel_2/Image_Header_Setting/Button_18",
                                          "Panel_2/Image_2/Button_2",
                                          "Panel_2/Image_Arabic",
                                          "Panel_2/Image_Latin",
                                          "Panel_2/Image_2_1/Button_2",
                                          "Panel_2/Image_2_1/Button_15_1",
                                          "Panel_2/Image_2_1/Button_15_0_0"};
  for (const std::string& path : order) {
    press(engine::KeyCode::TAB);
    EXPECT_EQ(focused(), node(path)) << "expected " << path << ", the ring is on " << focusedName();
  }
  EXPECT_TRUE(scene->focusRing().ringNode()->isVisible());
  press(engine::KeyCode::TAB, {.shift = true});
  EXPECT_EQ(focused(), node("Panel_2/Image_2_1/Button_15_1"));

  // From the first control Shift+Tab wraps round to the last, and Tab from the last to the first.
  while (focused() != node(order[0])) press(engine::KeyCode::TAB, {.shift = true});
  press(engine::KeyCode::TAB, {.shift = true});
  ASSERT_NE(focused(), nullptr);
  EXPECT_LT(focused()->convertToWorldSpace(engine::Vec2(0, 0)).y,
            node("Panel_2/Image_2_1_0_0")->convertToWorldSpace(engine::Vec2(0, 0)).y + 100)
      << "the last control lies at the bottom, the ring is on " << focusedName();
  press(engine::KeyCode::TAB);
  EXPECT_EQ(focused(), node(order[0]));
}

TEST_F(FocusKeys, LeftAndRightStepAFocusedZoomRowAndLeaveOtherwise) {
  openSettings();
  float& zoom = app().globals.settings.latinZoom;
  const float before = zoom;
  press(engine::KeyCode::RIGHT);  // nothing focused: not a zoom step
  EXPECT_EQ(zoom, before);
  while (focused() != node("Panel_2/Image_Latin")) press(engine::KeyCode::TAB);
  press(engine::KeyCode::LEFT);
  press(engine::KeyCode::LEFT);
  EXPECT_NEAR(zoom, before - 0.2f, 1e-4);
  press(engine::KeyCode::RIGHT);
  EXPECT_NEAR(zoom, before - 0.1f, 1e-4);
  press(engine::KeyCode::ENTER);  // a slider is not pressed
  EXPECT_NEAR(zoom, before - 0.1f, 1e-4);
  EXPECT_EQ(scene->currentPage(), PageId::Settings);
}

TEST_F(FocusKeys, SpacePagesTheReadingListUntilAControlIsFocused) {
  openReadingPage();
  QVX_ListView* list = scene->reading().getList();
  const QVX_ListView::ScrollPosition top = list->getScrollPosition();
  press(engine::KeyCode::SPACE);
  waitForReadingList();
  const QVX_ListView::ScrollPosition paged = list->getScrollPosition();
  EXPECT_TRUE(paged.index > top.index || paged.offset > top.offset + 100)
      << "Space pages down while nothing is focused";

  for (int i = 0; i < 10 && focused() != node("Panel_2/Image_4/Button_6"); ++i) press(engine::KeyCode::TAB);
  ASSERT_EQ(focused(), node("Panel_2/Image_4/Button_6")) << "the settings button";
  press(engine::KeyCode::SPACE);
  waitForAnimations();
  EXPECT_EQ(scene->currentPage(), PageId::Settings);
  engine::testing::stepFrames(1);  // the ring follows its control once a frame
  EXPECT_EQ(focused(), nullptr) << "the control went with its page";
}

TEST_F(FocusKeys, SpacePressingARowTypesNothingIntoTheChoosersFilter) {
  openSettings();
  tap("Panel_2/Image_2_1_0/Button_15");
  waitForAnimations();
  ASSERT_EQ(scene->currentPage(), PageId::Translations);
  press(engine::KeyCode::TAB);  // the back button
  press(engine::KeyCode::TAB);  // the current translation's row
  engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
  dispatcher->keyPressed(engine::KeyCode::SPACE);  // as the desktop sends it: the key, then its text
  dispatcher->textInput(" ");
  dispatcher->keyReleased(engine::KeyCode::SPACE);
  engine::testing::stepFrames(2);
  EXPECT_EQ(scene->chooser().getFilter()->getText(), "");
  dispatcher->textInput(" ");  // typed on its own, a space is text
  engine::testing::stepFrames(1);
  EXPECT_EQ(scene->chooser().getFilter()->getText(), " ");
}

TEST_F(FocusKeys, KeysWithCtrlOrAltAreLeftToTheShortcuts) {
  for (const engine::KeyModifiers modifiers : {engine::KeyModifiers{.ctrl = true}, engine::KeyModifiers{.alt = true}}) {
    press(engine::KeyCode::TAB, modifiers);
    EXPECT_EQ(focused(), nullptr);
    press(engine::KeyCode::F1, modifiers);
    EXPECT_FALSE(app().dialogs.isDialogOpen());
  }
}

TEST_F(FocusKeys, ADialogTakesTheFocusReturnAnswersYesAndEscapeCancels) {
  // Escape, then Return with the ring on "No": the question is answered no both times.
  back();
  waitSeconds(0.5f);
  ASSERT_TRUE(scene->exitQuestion().isAsking());
  back();
  waitSeconds(0.6f);
  EXPECT_FALSE(scene->exitQuestion().isAsking());
  EXPECT_FALSE(engine::Director::getInstance()->isEnding());

  press(engine::KeyCode::TAB);
  ASSERT_EQ(focused(), node("Panel_2/Button_to_surah"));
  back();
  waitSeconds(0.5f);
  EXPECT_EQ(focused(), nullptr) << "the page's control is not in front of the dialog";
  press(engine::KeyCode::TAB);
  Dialog* dialog = app().dialogs.getCurrentDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(focused(), dialog->getButton(2)) << "No, on the left, comes first";
  press(engine::KeyCode::ENTER);
  waitSeconds(0.6f);
  EXPECT_FALSE(scene->exitQuestion().isAsking());
  EXPECT_FALSE(engine::Director::getInstance()->isEnding());

  // Return with nothing in the ring: yes, the app ends.
  back();
  waitSeconds(0.5f);
  press(engine::KeyCode::ENTER);
  waitSeconds(0.6f);
  EXPECT_TRUE(engine::Director::getInstance()->isEnding());
}

TEST_F(FocusKeys, F1ShowsTheKeysInTheInterfacesLanguageAndReturnClosesThem) {
  press(engine::KeyCode::F1);
  waitSeconds(0.5f);
  ASSERT_TRUE(app().dialogs.isDialogOpen());
  EXPECT_TRUE(showsText("Tombol"));
  EXPECT_TRUE(showsText("Tutup"));
  press(engine::KeyCode::F1);  // one list at a time
  press(engine::KeyCode::ENTER);
  waitSeconds(0.6f);
  EXPECT_FALSE(app().dialogs.isDialogOpen());
  EXPECT_EQ(scene->currentPage(), PageId::Virtues);
}

}  // namespace
