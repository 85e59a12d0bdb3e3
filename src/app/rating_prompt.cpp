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
RatingPrompt* gInstance = nullptr;
}  // namespace

RatingPrompt* RatingPrompt::getInstance() {
  if (!gInstance) gInstance = new RatingPrompt();
  return gInstance;
}

void RatingPrompt::resetInstance() {
  delete gInstance;
  gInstance = nullptr;
}

RatingPrompt::RatingPrompt() : openPage(engine::openUrl) {}

void RatingPrompt::init() {
  // Starts are counted only as far as the number that makes the prompt due: an odd stored count,
  // INT_MAX among them, takes the nearest bound and never overflows.
  SettingsStore* store = SettingsStore::getInstance();
  const int starts = std::clamp(store->getIntegerForKey(kStartsKey, 0), 0, kStartsBeforeAsking);
  store->setIntegerForKey(kStartsKey, std::min(starts + 1, kStartsBeforeAsking));
  store->flush();
}

bool RatingPrompt::showIfNeeded(Layer* layer, bool force) {
  SettingsStore* store = SettingsStore::getInstance();
  const bool due =
      !store->getBoolForKey(kAnsweredKey, false) && store->getIntegerForKey(kStartsKey, 0) >= kStartsBeforeAsking;
  if (pageUrl.empty() || (!force && !due)) {
    log("rating prompt: not shown%s", pageUrl.empty() ? " (the app has no page to rate)" : "");
    return false;
  }
  i18n* strings = i18n::getInstance();
  DialogUtils* dialogs = DialogUtils::getInstance();
  dialogs->showDialog(layer, kDialogType, strings->getString("rating_title"), strings->getString("rating_message"),
                      Dialog::Buttons{.no = true, .cancel = true, .rate = true}, this);
  // Rate keeps the dialog's own caption; the other two say what they do here.
  Dialog* dialog = dialogs->getCurrentDialog();
  dialog->setCaption(kLaterButton, strings->getString("rating_later"));
  dialog->setCaption(kNoButton, strings->getString("rating_no"));
  return true;
}

void RatingPrompt::dialogClosed(int, int button) {
  SettingsStore* store = SettingsStore::getInstance();
  if (button == kLaterButton || button == 0) {
    store->setIntegerForKey(kStartsKey, 0);  // ask again after as many starts
  } else {
    store->setBoolForKey(kAnsweredKey, true);
  }
  store->flush();
  if (button == kRateButton && openPage) openPage(pageUrl);
}
