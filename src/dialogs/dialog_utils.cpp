#include "dialogs/dialog_utils.h"

#include <utility>

void DialogUtils::showDialog(engine::Layer* layer, int type, const std::string& title, const std::string& message,
                             Dialog::Buttons buttons, DialogDelegate* delegate) {
  Dialog* dialog = Dialog::create(*this, layer, type, title, message, buttons, delegate);
  currentDialog = dialog;
  layer->addChild(dialog, kDialogZOrder);  // the delegate hears dialogShowed here
  layer->setTouchEnabled(false);
  dialogOpen = true;
}

void DialogUtils::showToast(engine::Layer* layer, float duration, const std::string& fntFile, const std::string& text,
                            float scale) {
  Toast::show(layer, duration, fntFile, text, scale, colors().softButton);
}

void DialogUtils::closedDialog() {
  if (!dialogOpen || !currentDialog) return;
  engine::RefPtr<Dialog> dialog = std::move(currentDialog);
  dialogOpen = false;
  dialog->closeDialog();
}

void DialogUtils::dialogGone(Dialog* dialog) {
  if (currentDialog == dialog) {
    currentDialog.reset();
    dialogOpen = false;
  }
}
