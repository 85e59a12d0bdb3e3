// The exit question on the back key of the virtues page, and the answers to the scene's dialogs.
#include "app/main_scene.h"
#include "dialogs/dialog_utils.h"
#include "download/downloader.h"
#include "engine/run/director.h"
#include "state/i18n.h"

using namespace engine;

void MainScene::askToQuit() {
  if (dialogShowing) return;  // one exit question at a time
  DialogUtils::getInstance()->showDialog(this, kExitQuestion, i18n::getInstance()->getString("exitmsg"), " ", true,
                                         true, false, this, false);
}

void MainScene::dialogShowed(int) { dialogShowing = true; }

void MainScene::dialogClosed(int type, int button) {
  if (type == kExitQuestion && button == 1) {
    Director::getInstance()->popScene();  // the only scene: the app ends
  } else if (type == kDownloadQuestion && button == 1) {
    Downloader::getInstance()->startDownloadTranslation(pendingTranslationId);
  } else if (type == kRecitationQuestion && button == 1) {
    startRecitationFetch();
  } else if (type == kRecitationRetryAsk && button == 1) {
    recitationReadyOrAsk();
  } else if (type == kRecitationRetryFetch && button == 1) {
    missingRecitationFiles = RecitationDownloader::getInstance()->missingFiles();
    startRecitationFetch();
  }
  dialogShowing = false;
}
