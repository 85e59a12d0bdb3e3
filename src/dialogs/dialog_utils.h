#pragma once
// The one way the rest of the app opens a dialog or a toast. It knows which dialog is up; the
// dialogs it opens are captioned from the interface strings, in the interface font, in the
// theme's colours.
#include <string>

#include "dialogs/dialog.h"
#include "dialogs/toast.h"
#include "engine/base/ref.h"
#include "state/theme_colors.h"

class i18n;

class DialogUtils {
 public:
  // `strings` must outlive it and every dialog it opens.
  DialogUtils(const i18n& strings, std::string font) : strings_(strings), font_(std::move(font)) {}
  virtual ~DialogUtils() = default;
  DialogUtils(const DialogUtils&) = delete;
  DialogUtils& operator=(const DialogUtils&) = delete;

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

  const i18n& strings() const { return strings_; }
  const std::string& font() const { return font_; }
  // The colours of the dialogs and toasts opened from now on.
  void useColors(const ThemeColors& colors) { colors_ = &colors; }
  const ThemeColors& colors() const { return *colors_; }

 private:
  const i18n& strings_;
  std::string font_;
  const ThemeColors* colors_ = &themeColors(Theme::Day);
  bool dialogOpen = false;
  engine::RefPtr<Dialog> currentDialog;
};
