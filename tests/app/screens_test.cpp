// The key screens of the app, drawn headless and compared with reference images checked by eye
// (tests/app/reference/). Tolerance: a pixel differs when a channel is off by more than 24, and a
// screen matches while at most 0.5 % of its pixels differ, which absorbs faint edge changes in
// rasterisation but not a moved, missing or recoloured element. Renew with QR_UPDATE_REFERENCE=1.
#include "app_fixture.h"
#include "screenshot_compare.h"

namespace {

void expectScreen(const std::string& name) {
  screenshot_compare::expectFrameLooksLike(QR_TEST_SOURCE_DIR "/reference/" + name + ".png", QR_TEST_OUTPUT_DIR, name,
                                           screenshot_compare::Tolerance{24, 0.005});
}

}  // namespace

using Screens = AppFixture;

TEST_F(Screens, VirtuesPage) { expectScreen("virtues"); }

TEST_F(Screens, ReadingPage) {
  openReadingPage();
  expectScreen("reading");
}

TEST_F(Screens, RecitationPanel) {
  openReadingPage();
  tap("Panel_2/Image_4/Button_7");
  waitForAnimations();
  expectScreen("recitation");
}

TEST_F(Screens, SettingsPanel) {
  openSettings();
  expectScreen("settings");
}

TEST_F(Screens, ExitQuestion) {
  back();
  waitSeconds(0.6f);
  expectScreen("exit_question");
}
