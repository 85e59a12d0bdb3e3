#pragma once
// The one way the rest of the app opens a dialog or a toast.
#include <string>

#include "dialogs/dialog.h"
#include "dialogs/toast.h"
#include "engine/base/ref.h"

class DialogUtils {
 public:
  static DialogUtils* getInstance();
  // Drops the process-wide instance; the next getInstance() builds a fresh one (tests start
  // every case from scratch with it).
  static void resetInstance();
  virtual ~DialogUtils() = default;

  // Opens a dialog on the layer with the buttons shown; the delegate hears it open and close.
  void showDialog(engine::Layer* layer, int type, const std::string& title, const std::string& message,
                  Dialog::Buttons buttons, DialogDelegate* delegate);
  void showToast(engine::Layer* layer, float duration, const std::string& fntFile, const std::string& text,
                 float scale);
  // Closes the dialog opened last, if it is still up, as a touch would.
  void closedDialog();

  bool isDialogOpen() const { return dialogOpen; }
  Dialog* getCurrentDialog() const { return currentDialog.get(); }
  // Called by a dialog when it closes or leaves the scene (also when the scene goes with it).
  void dialogGone(Dialog* dialog);

 private:
  DialogUtils() = default;
  bool dialogOpen = false;
  engine::RefPtr<Dialog> currentDialog;
};
