// The download overlay while a download runs: it takes every touch and the back key, and dialogs
// and toasts still show above it.
#include "app_fixture.h"
#include "dialogs/dialog_utils.h"

namespace {

class RecordingDelegate : public DialogDelegate {
 public:
  void dialogClosed(int, int button) override { closedWith = button; }
  int closedWith = -1;
};

}  // namespace

class OverlayUp : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    openSettings();
    scene->chooser().downloadStart();  // as the download manager reports a request sent
    ASSERT_TRUE(scene->overlay().getLayer()->isVisible());
  }
};

TEST_F(OverlayUp, TakesEveryTouchAndTheBackKey) {
  GlobalVariables* globals = &app().globals;
  tap("Panel_2/Image_2/Button_2");  // the tajweed switch under the overlay
  EXPECT_TRUE(globals->settings.tajweed);
  tap("Panel_2/Image_2_1_0/Button_15");  // the translation chooser: no second choice
  tap("Panel_2/Image_Header_Setting/Button_18");
  back();
  EXPECT_FALSE(scene->isAnimating());
  EXPECT_EQ(scene->currentPage(), PageId::Settings);

  scene->chooser().downloadFinish(0);  // gone with the download: the panel answers again
  EXPECT_FALSE(scene->overlay().getLayer()->isVisible());
  tap("Panel_2/Image_2/Button_2");
  EXPECT_FALSE(globals->settings.tajweed);
  back();
  EXPECT_TRUE(scene->isAnimating());
}

TEST_F(OverlayUp, DialogsAndToastsShowAndAnswerAboveIt) {
  RecordingDelegate delegate;
  DialogUtils* dialogs = &app().dialogs;
  dialogs->showDialog(scene, 1, "Title", "Message", Dialog::Buttons{.yes = true, .no = true}, &delegate);
  Dialog* dialog = dialogs->getCurrentDialog();
  dialogs->showToast(scene, 1.5f, app().globals.uiBitmapFont, "Hello", 1.0f);
  Toast* toast = nullptr;
  for (engine::Node* child : scene->getChildren()) {
    if (auto* found = dynamic_cast<Toast*>(child)) toast = found;
  }
  ASSERT_NE(toast, nullptr);
  EXPECT_GT(dialog->getLocalZOrder(), scene->overlay().getLayer()->getLocalZOrder());
  EXPECT_GT(toast->getLocalZOrder(), scene->overlay().getLayer()->getLocalZOrder());

  waitSeconds(0.5f);
  tapAt(centreOf(dialog->getButton(1)));
  waitSeconds(0.6f);
  EXPECT_EQ(delegate.closedWith, 1);
}
