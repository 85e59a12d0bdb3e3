#pragma once
// Asks now and then whether the user likes the app. The app only sets its texts, initialises it
// and asks it to show itself without forcing; the prompt decides whether to appear: only after
// the app has been started often enough, and never again once answered.
#include <string>

#include "dialogs/dialog_delegate.h"
#include "engine/scene/layer.h"

class RatingPrompt : public DialogDelegate {
 public:
  static RatingPrompt* getInstance();
  // Drops the process-wide instance; the next getInstance() builds a fresh one (tests start
  // every case from scratch with it).
  static void resetInstance();

  void setTitle(const std::string& t) { title = t; }
  void setMessage(const std::string& m) { message = m; }
  void setCancelButtonTitle(const std::string& t) { cancelTitle = t; }
  void setRateButtonTitle(const std::string& t) { rateTitle = t; }
  void setRateLaterButtonTitle(const std::string& t) { laterTitle = t; }
  // Counts this start of the app.
  void init();
  // True when the prompt was shown on the layer.
  bool showIfNeeded(engine::Layer* layer, bool force);

  void dialogClosed(int type, int button) override;

  static constexpr int kStartsBeforeAsking = 8;
  static constexpr int kDialogType = 9;

 private:
  RatingPrompt() = default;
  std::string title, message, cancelTitle, rateTitle, laterTitle;
};
