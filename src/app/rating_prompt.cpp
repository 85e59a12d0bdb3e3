/*
 * Counts the app's starts in the settings store and shows a dialog once enough have passed without
 * a final answer. init() runs first, since showIfNeeded() reads the count it writes, and the texts
 * must be set before showing. The answer comes back through dialogClosed(), which either restarts
 * the count or ends the asking for later runs too.
 */
#include "app/rating_prompt.h"

#include "dialogs/dialog_utils.h"
#include "engine/base/log.h"
#include "engine/platform/settings_store.h"
#include "state/global_variables.h"

using namespace engine;

namespace {
const char* kStartsKey = "rating_starts";
const char* kAnsweredKey = "rating_answered";
}  // namespace

namespace {
RatingPrompt* gInstance = nullptr;
}

RatingPrompt* RatingPrompt::getInstance() {
  if (!gInstance) gInstance = new RatingPrompt();
  return gInstance;
}

void RatingPrompt::resetInstance() {
  delete gInstance;
  gInstance = nullptr;
}

void RatingPrompt::init() {
  SettingsStore* store = SettingsStore::getInstance();
  store->setIntegerForKey(kStartsKey, store->getIntegerForKey(kStartsKey, 0) + 1);
  store->flush();
}

bool RatingPrompt::showIfNeeded(Layer* layer, bool force) {
  SettingsStore* store = SettingsStore::getInstance();
  // The current start is already counted: with 7 stored, init() makes it 8 and the prompt is due
  // in this same run. Forcing skips both this count and the answered flag.
  const bool due =
      !store->getBoolForKey(kAnsweredKey, false) && store->getIntegerForKey(kStartsKey, 0) >= kStartsBeforeAsking;
  if (!force && !due) {
    log("rating prompt: not shown");
    return false;
  }
  // Rate (4), ask again later (2) and no thanks (3), with the prompt's own captions.
  DialogUtils* dialogs = DialogUtils::getInstance();
  dialogs->showDialog(layer, kDialogType, title, message, false, true, true, this, true);
  Dialog* dialog = dialogs->getCurrentDialog();
  const std::string& font = GlobalVariables::getInstance()->uiBitmapFont;
  const Color3B white{255, 255, 255}, purple{95, 42, 128};
  dialog->getButton(4)->addTextLabel(rateTitle, font, white);
  dialog->getButton(2)->addTextLabel(laterTitle, font, purple);
  dialog->getButton(3)->addTextLabel(cancelTitle, font, purple);
  return true;
}

void RatingPrompt::dialogClosed(int, int button) {
  SettingsStore* store = SettingsStore::getInstance();
  if (button == 2 || button == 0) {
    // Button 0, none of the three captioned ones, counts as "later" too.
    store->setIntegerForKey(kStartsKey, 0);  // ask again after as many starts
  } else {
    store->setBoolForKey(kAnsweredKey, true);
  }
  store->flush();
}
