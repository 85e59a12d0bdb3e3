#pragma once
// Asks now and then whether the user likes the app, in the interface's language. It appears only
// when the app has a page to rate, after the app has been started often enough, and never again
// once answered; "rate" opens that page with the desktop's handler.
#include <functional>
#include <string>

#include "dialogs/dialog_delegate.h"
#include "engine/scene/layer.h"

namespace engine {
class SettingsStore;
}
class DialogUtils;
class i18n;

class RatingPrompt : public DialogDelegate {
 public:
  // Counts the starts and the answer in `store`, asks in `strings` through `dialogs`; all three
  // outlive it.
  RatingPrompt(engine::SettingsStore& store, const i18n& strings, DialogUtils& dialogs);

  // The app's page, where "rate" leads; with none, the prompt never appears.
  void setPageUrl(const std::string& url) { pageUrl = url; }
  // What opens the page (the desktop's handler unless replaced, as tests do).
  void setPageOpener(std::function<bool(const std::string&)> opener) { openPage = std::move(opener); }
  // Counts this start of the app.
  void init();
  // True when the prompt was shown on the layer: when it is due or forced, and there is a page.
  bool showIfNeeded(engine::Layer* layer, bool force);

  void dialogClosed(int type, int button) override;

  static constexpr int kStartsBeforeAsking = 8;
  static constexpr int kDialogType = 9;
  // The prompt's buttons: rate, ask again later, no thanks.
  static constexpr int kRateButton = 4, kLaterButton = 2, kNoButton = 3;

 private:
  engine::SettingsStore& store_;
  const i18n& strings_;
  DialogUtils& dialogs_;
  std::string pageUrl;
  std::function<bool(const std::string&)> openPage;
};
