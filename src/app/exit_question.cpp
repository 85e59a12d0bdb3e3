#include "app/exit_question.h"

#include "app/app_context.h"
#include "dialogs/dialog_utils.h"
#include "engine/run/director.h"
#include "state/i18n.h"

void ExitQuestion::ask() {
  if (asking_) return;  // one exit question at a time
  app_.dialogs.showDialog(&host_.layer(), kDialogType, app_.strings.getString("exitmsg"), " ",
                          Dialog::Buttons{.yes = true, .no = true}, this);
}

void ExitQuestion::dialogShowed(int) { asking_ = true; }

void ExitQuestion::dialogClosed(int, int button) {
  asking_ = false;
  if (button == 1) engine::Director::getInstance()->popScene();  // the only scene: the app ends
}
