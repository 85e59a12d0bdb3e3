#include "app/rating_prompt.h"

#include <algorithm>

#include "dialogs/dialog_utils.h"
#include "engine/base/log.h"
#include "engine/platform/open_url.h"
#include "engine/platform/settings_store.h"
#include "state/i18n.h"

using namespace engine;

namespace {
const char* kStartsKey = "rating_starts";
const char* kAnsweredKey = "rating_answered";
}  // namespace

RatingPrompt::RatingPrompt(SettingsStore& store, const i18n& strings, DialogUtils& dialogs)
    : store_(store), strings_(strings), dialogs_(dialogs), openPage(engine::openUrl) {}

void RatingPrompt::init() {
  // Starts are counted only as far as the number that makes the prompt due: an odd stored count,
  // INT_MAX among them, takes the nearest bound and never overflows.
  const int starts = std::clamp(store_.getIntegerForKey(kStartsKey, 0), 0, kStartsBeforeAsking);
  store_.setIntegerForKey(kStartsKey, std::min(starts + 1, kStartsBeforeAsking));
  store_.flush();
}

bool RatingPrompt::showIfNeeded(Layer* layer, bool force) {
  const bool due =
      !store_.getBoolForKey(kAnsweredKey, false) && store_.getIntegerForKey(kStartsKey, 0) >= kStartsBeforeAsking;
  if (pageUrl.empty() || (!force && !due)) {
    log("rating prompt: not shown%s", pageUrl.empty() ? " (the app has no page to rate)" : "");
    return false;
  }
  dialogs_.showDialog(layer, kDialogType, strings_.getString("rating_title"), strings_.getString("rating_message"),
                      Dialog::Buttons{.no = true, .cancel = true, .rate = true}, this);
  // Rate keeps the dialog's own caption; the other two say what they do here.
  Dialog* dialog = dialogs_.getCurrentDialog();
  dialog->setCaption(kLaterButton, strings_.getString("rating_later"));
  dialog->setCaption(kNoButton, strings_.getString("rating_no"));
  return true;
}

void RatingPrompt::dialogClosed(int, int button) {
  if (button == kLaterButton || button == 0) {
    store_.setIntegerForKey(kStartsKey, 0);  // ask again after as many starts
  } else {
    store_.setBoolForKey(kAnsweredKey, true);
  }
  store_.flush();
  if (button == kRateButton && openPage) openPage(pageUrl);
}
