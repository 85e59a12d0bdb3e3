// The exit question, dialog button placement and toast timing and place.
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "app/rating_prompt.h"
#include "app_fixture.h"
#include "dialogs/dialog_utils.h"
#include "engine/run/scene_dump.h"
#include "state/i18n.h"

namespace {

Dialog* openDialog(engine::Node* scene) {
  for (engine::Node* child : scene->getChildren()) {
    if (auto* dialog = dynamic_cast<Dialog*>(child)) return dialog;
  }
  return nullptr;
}

int dialogCount(engine::Node* scene) {
  int count = 0;
  for (engine::Node* child : scene->getChildren()) count += dynamic_cast<Dialog*>(child) != nullptr;
  return count;
}

class RecordingDelegate : public DialogDelegate {
 public:
  void dialogShowed(int type) override { ++showed; }
  void dialogClosed(int type, int button) override { closedWith = button; }
  int showed = 0;
  int closedWith = -1;
};

}  // namespace

using Dialogs = AppFixture;

TEST_F(Dialogs, ExitQuestionYesEndsTheApp) {
  back();
  Dialog* dialog = openDialog(scene);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(scene->exitQuestion().isAsking());
  waitSeconds(0.5f);
  tapAt(centreOf(dialog->getButton(1)));
  EXPECT_FALSE(engine::Director::getInstance()->isEnding());  // the answer comes at the end of the closing
  waitSeconds(0.6f);
  EXPECT_TRUE(engine::Director::getInstance()->isEnding());
  EXPECT_EQ(engine::Director::getInstance()->exitCode(), 0);
}

// No, the back key and a tap on the darkened area each close the question and keep the app.
TEST_F(Dialogs, NoTheBackKeyOrATapOutsideKeepsTheApp) {
  const std::vector<std::pair<const char*, std::function<void()>>> answers = {
      {"no", [&] { tapAt(centreOf(openDialog(scene)->getButton(2))); }},
      {"back key", [&] { back(); }},
      {"tap outside", [&] { tapAt(engine::Vec2(20, 20)); }},
  };
  for (const auto& [answer, give] : answers) {
    back();
    ASSERT_EQ(dialogCount(scene), 1) << answer;
    waitSeconds(0.5f);
    give();
    waitSeconds(0.6f);
    EXPECT_EQ(dialogCount(scene), 0) << answer;
    EXPECT_FALSE(scene->exitQuestion().isAsking()) << answer;
    EXPECT_FALSE(engine::Director::getInstance()->isEnding()) << answer;
    EXPECT_EQ(scene->currentPage(), PageId::Virtues) << answer;
  }
}

// One dialog at a time: the back key goes to the dialog that is up, on any page.
TEST_F(Dialogs, TheBackKeyGoesToTheDialogThatIsUp) {
  app().rating.setPageUrl("https://example.org/app");
  ASSERT_TRUE(app().rating.showIfNeeded(scene, true));
  waitSeconds(0.5f);
  back();
  EXPECT_EQ(dialogCount(scene), 1);  // the prompt, closing; no exit question on top of it
  waitSeconds(0.6f);
  EXPECT_EQ(dialogCount(scene), 0);
  EXPECT_FALSE(engine::Director::getInstance()->isEnding());
  back();  // with nothing up, the back key asks again
  EXPECT_EQ(dialogCount(scene), 1);
  EXPECT_EQ(openDialog(scene)->getType(), ExitQuestion::kDialogType);
  back();
  waitSeconds(0.6f);

  openReadingPage();
  RecordingDelegate delegate;
  app().dialogs.showDialog(scene, 1, "Title", "Message", Dialog::Buttons{.yes = true, .no = true}, &delegate);
  back();
  waitSeconds(0.6f);
  EXPECT_EQ(delegate.closedWith, 0);
  EXPECT_EQ(scene->currentPage(), PageId::Reading);
  EXPECT_FALSE(scene->isAnimating());
}

// A dialog that goes with its scene is no longer the one that is up, and nothing refers to it.
TEST_F(Dialogs, ADialogLeavingWithItsSceneIsNoLongerUp) {
  back();
  DialogUtils* dialogs = &app().dialogs;
  ASSERT_TRUE(dialogs->isDialogOpen());
  ASSERT_NE(dialogs->getCurrentDialog(), nullptr);
  engine::Director::getInstance()->runWithScene(engine::Scene::create());
  scene = nullptr;
  engine::testing::stepFrames(2);  // the old scene and its dialog are gone
  EXPECT_FALSE(dialogs->isDialogOpen());
  EXPECT_EQ(dialogs->getCurrentDialog(), nullptr);
  dialogs->closedDialog();  // nothing to close
}

TEST_F(Dialogs, ButtonPlacementForOneTwoAndThreeButtons) {
  RecordingDelegate delegate;
  DialogUtils* dialogs = &app().dialogs;
  const float W = 614;

  dialogs->showDialog(scene, 1, "Title", "Message", Dialog::Buttons{.yes = true}, &delegate);
  Dialog* one = dialogs->getCurrentDialog();
  EXPECT_EQ(delegate.showed, 1);  // delivered before showDialog returned
  const float PW = 2 * W / 3 + 40;
  EXPECT_FLOAT_EQ(one->getPanel()->getContentSize().width, PW);
  EXPECT_FLOAT_EQ(one->getButton(1)->getPositionX(), PW / 2);
  const float oneHeight = one->getPanel()->getContentSize().height;

  dialogs->showDialog(scene, 2, "Title", "Message", Dialog::Buttons{.yes = true, .no = true}, &delegate);
  Dialog* two = dialogs->getCurrentDialog();
  EXPECT_FLOAT_EQ(two->getButton(1)->getPositionX(), 3 * PW / 4);
  EXPECT_FLOAT_EQ(two->getButton(2)->getPositionX(), PW / 4);
  EXPECT_EQ(two->getButton(1)->getPositionY(), two->getButton(2)->getPositionY());
  EXPECT_FLOAT_EQ(two->getPanel()->getContentSize().height, oneHeight);

  dialogs->showDialog(scene, 3, "Title", "Message", Dialog::Buttons{.yes = true, .no = true, .cancel = true},
                      &delegate);
  Dialog* three = dialogs->getCurrentDialog();
  const float buttonHeight = three->getButton(3)->getContentSize().height;
  EXPECT_FLOAT_EQ(three->getPanel()->getContentSize().height, oneHeight + buttonHeight + 15);
  EXPECT_FLOAT_EQ(three->getButton(3)->getPositionX(), PW / 2);
  EXPECT_LT(three->getButton(3)->getPositionY(), three->getButton(1)->getPositionY());
  EXPECT_FALSE(two->getButton(3)->isVisible());
}

// Every combination of shown buttons: the shown ones lie inside the panel, none overlaps another,
// and each caption lies inside its button.
TEST_F(Dialogs, NoCombinationOfButtonsOverlaps) {
  RecordingDelegate delegate;
  DialogUtils* dialogs = &app().dialogs;
  for (int shown = 1; shown < 16; ++shown) {
    const bool on[4] = {(shown & 1) != 0, (shown & 2) != 0, (shown & 4) != 0, (shown & 8) != 0};
    dialogs->showDialog(scene, 1, "Title", "Message", Dialog::Buttons{on[0], on[1], on[2], on[3]}, &delegate);
    Dialog* dialog = dialogs->getCurrentDialog();
    const engine::Size panel = dialog->getPanel()->getContentSize();
    std::vector<engine::Rect> boxes;
    for (int number = 1; number <= 4; ++number) {
      QVX_ClickSprite* button = dialog->getButton(number);
      ASSERT_EQ(button->isVisible(), on[number - 1]);
      if (!on[number - 1]) continue;
      const engine::Rect box = button->getBoundingBox();
      EXPECT_TRUE(box.minX() >= 0 && box.maxX() <= panel.width && box.minY() >= 0 && box.maxY() <= panel.height)
          << "buttons " << shown << ": button " << number << " leaves the panel";
      for (const engine::Rect& other : boxes) {
        EXPECT_FALSE(box.intersects(other)) << "buttons " << shown << ": button " << number << " overlaps";
      }
      boxes.push_back(box);
      const engine::Size caption = button->textLabel->getBoundingBox().size;
      EXPECT_LE(caption.width, button->getContentSize().width) << "buttons " << shown << ": caption " << number;
    }
    dialog->removeFromParent();
  }
}

TEST_F(Dialogs, TheRatingPromptsCaptionsFitTheirButtons) {
  app().rating.setPageUrl("https://example.org/app");
  ASSERT_TRUE(app().rating.showIfNeeded(scene, true));
  Dialog* dialog = app().dialogs.getCurrentDialog();
  for (int number : {2, 3, 4}) {
    QVX_ClickSprite* button = dialog->getButton(number);
    EXPECT_LE(button->textLabel->getBoundingBox().size.width, button->getContentSize().width - 20) << number;
  }
  EXPECT_FALSE(dialog->getButton(2)->getBoundingBox().intersects(dialog->getButton(4)->getBoundingBox()));
}

TEST_F(Dialogs, TapOutsideAnswersZeroHalfASecondLater) {
  RecordingDelegate delegate;
  app().dialogs.showDialog(scene, 1, "Title", "Message", Dialog::Buttons{.yes = true, .no = true}, &delegate);
  waitSeconds(0.5f);
  tapAt(engine::Vec2(10, 10));
  waitSeconds(0.4f);
  EXPECT_EQ(delegate.closedWith, -1);
  waitSeconds(0.2f);
  EXPECT_EQ(delegate.closedWith, 0);
}

TEST_F(Dialogs, AToastSlidesInStaysAndLeaves) {
  // It rests clear of the recitation panel, up at the bottom.
  openReadingPage();
  tap("Panel_2/Image_4/Button_7");
  waitForAnimations();
  app().dialogs.showToast(scene, 1.5f, app().globals.uiBitmapFont, "Hello", 1.0f);
  auto findToast = [&]() -> Toast* {
    for (engine::Node* child : scene->getChildren())
      if (auto* toast = dynamic_cast<Toast*>(child)) return toast;
    return nullptr;
  };
  Toast* toast = findToast();
  ASSERT_NE(toast, nullptr);
  EXPECT_GE(toast->getPanel()->getContentSize().height, 80);  // one line: at least 40 + 40
  waitSeconds(0.35f);
  const engine::Rect shown = engine::worldBounds(toast->getPanel());
  EXPECT_FLOAT_EQ(shown.minY(), 240);  // over the panel and its "back to the recited ayah" button
  EXPECT_GT(shown.minY(), engine::worldBounds(node("Panel_4")).maxY());
  EXPECT_LT(shown.maxY(), 512);  // below the middle, where the reader reads
  waitSeconds(1.6f);
  EXPECT_NE(findToast(), nullptr);  // 2.1 s in all
  waitSeconds(0.3f);
  EXPECT_EQ(findToast(), nullptr);
}
