// The screens of both themes at 1x (theme_screens.h), and the switch there and back.
#include "theme_screens.h"

namespace {

// There and back: the day's settings page is drawn as before the night (its reference of
// screens_test), and the choice is stored.
using ThemeSwitch = AppFixture;

TEST_F(ThemeSwitch, TheDayComesBackAsItWas) {
  openSettings();
  tap("Panel_2/Image_Theme/Button_Theme");
  EXPECT_EQ(app().store.getIntegerForKey("theme", -1), 1);
  tap("Panel_2/Image_Theme/Button_Theme");
  EXPECT_EQ(app().store.getIntegerForKey("theme", -1), 0);
  waitSeconds(0.2f);
  screenshot_compare::expectFrameLooksLike(QR_TEST_SOURCE_DIR "/reference/settings.png", QR_TEST_OUTPUT_DIR,
                                           "day_again", screenshot_compare::Tolerance{24, 0.005});
}

}  // namespace
