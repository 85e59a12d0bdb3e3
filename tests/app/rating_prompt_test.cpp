// The rating prompt: shown only when the app has a page to rate; "rate" opens that page.
#include <climits>
#include <string>
#include <vector>

#include "app/rating_prompt.h"
#include "app_fixture.h"
#include "dialogs/dialog_utils.h"
#include "engine/platform/settings_store.h"

using RatingPromptTest = AppFixture;

TEST_F(RatingPromptTest, WithoutAPageToRateItIsNeverShown) {
  RatingPrompt* prompt = &app().rating;
  prompt->setPageUrl("");
  EXPECT_FALSE(prompt->showIfNeeded(scene, true));
  EXPECT_EQ(app().dialogs.getCurrentDialog(), nullptr);
}

// Rate opens the page and the prompt is answered for good; later opens nothing.
TEST_F(RatingPromptTest, RateOpensTheAppsPageAndLaterOpensNothing) {
  struct Case {
    int button;
    std::vector<std::string> opened;
  };
  const Case cases[] = {{RatingPrompt::kLaterButton, {}},
                        {RatingPrompt::kNoButton, {}},
                        {RatingPrompt::kRateButton, {"https://example.org/app"}}};
  for (const Case& c : cases) {
    std::vector<std::string> opened;
    RatingPrompt* prompt = &app().rating;
    prompt->setPageUrl("https://example.org/app");
    prompt->setPageOpener([&](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    ASSERT_TRUE(prompt->showIfNeeded(scene, true)) << c.button;
    Dialog* dialog = app().dialogs.getCurrentDialog();
    waitSeconds(0.4f);
    tapAt(centreOf(dialog->getButton(c.button)));
    waitSeconds(0.6f);
    EXPECT_EQ(opened, c.opened) << c.button;
    prompt->setPageOpener(nullptr);
  }
  // Answered by rate or no: not due again, however often the app starts.
  for (int start = 0; start < RatingPrompt::kStartsBeforeAsking; ++start) app().rating.init();
  EXPECT_FALSE(app().rating.showIfNeeded(scene, false));
}

// The start count stops at the number that makes the prompt due, whatever was stored.
TEST_F(RatingPromptTest, TheStartCountStaysWithinItsBounds) {
  const int due = RatingPrompt::kStartsBeforeAsking;
  const struct {
    int stored, counted;
  } cases[] = {{0, 1}, {due - 1, due}, {due, due}, {INT_MAX, due}, {-5, 1}, {INT_MIN, 1}};
  engine::SettingsStore* store = engine::SettingsStore::getInstance();
  for (const auto& c : cases) {
    store->setIntegerForKey("rating_starts", c.stored);
    app().rating.init();
    EXPECT_EQ(store->getIntegerForKey("rating_starts", 0), c.counted) << c.stored;
  }
}
