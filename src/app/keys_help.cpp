#include "app/keys_help.h"

#include "app/app_context.h"
#include "dialogs/dialog_utils.h"
#include "state/i18n.h"

namespace {

// Unique among the dialogs the main scene's layer opens without a delegate.
constexpr int kKeysHelpDialog = 30;
constexpr int kCloseButton = 3;  // the cancel button, captioned "close"

}  // namespace

void showKeysHelp(const AppContext& app, engine::Layer& layer) {
  if (app.dialogs.isDialogOpen()) return;
  app.dialogs.showDialog(&layer, kKeysHelpDialog, app.strings.getString("keys_title"),
                         app.strings.getString("keys_list"), Dialog::Buttons{.cancel = true}, nullptr);
  if (Dialog* dialog = app.dialogs.getCurrentDialog()) dialog->setCaption(kCloseButton, app.strings.getString("close"));
}
