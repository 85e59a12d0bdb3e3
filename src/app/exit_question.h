#pragma once
// The question whether the app should end, asked by the back key on the virtues page; yes ends it.
#include "app/page.h"
#include "dialogs/dialog_delegate.h"

struct AppContext;

class ExitQuestion : public DialogDelegate {
 public:
  static constexpr int kDialogType = 4;
  ExitQuestion(PageHost& host, const AppContext& app) : host_(host), app_(app) {}

  // Asks, unless the question is already up.
  void ask();
  bool isAsking() const { return asking_; }

  void dialogShowed(int type) override;
  void dialogClosed(int type, int button) override;

 private:
  PageHost& host_;
  const AppContext& app_;
  bool asking_ = false;
};
