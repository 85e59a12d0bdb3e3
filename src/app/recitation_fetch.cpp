// Getting the recitation: when the play button finds files missing, a question, then the fetch
// under the download overlay with its progress and a Cancel button; playing starts when all are
// there. With no recitation server set, or when the fetch fails, a toast says why.
#include "app/main_scene.h"
#include "dialogs/dialog_colors.h"
#include "dialogs/dialog_utils.h"
#include "download/recitation_downloader.h"
#include "engine/base/log.h"
#include "engine/run/director.h"
#include "engine/scene/actions.h"
#include "engine/scene/input.h"
#include "state/global_variables.h"
#include "widgets/qvx_click_sprite.h"

using namespace engine;

namespace {

const Size kCancelSize(188, 57);
const char* kFetchTimer = "recitationFetch";

const char* failureKey(DownloadFailure cause) {
  switch (cause) {
    case DownloadFailure::NotOnServer: return "recitation_not_found";
    case DownloadFailure::WrongContent: return "recitation_not_audio";
    case DownloadFailure::NoSpace: return "recitation_no_space";
    case DownloadFailure::CannotSave: return "recitation_cannot_save";
    default: return "recitation_connect_fail";
  }
}

}  // namespace

void MainScene::buildRecitationCancel() {
  const Size win = Director::getInstance()->getWinSize();
  recitationCancel = QVX_ClickSprite::createWithScale9SpriteOK("button3.png", kCancelSize);
  recitationCancel->setAnchorPoint(Vec2(0.5f, 0.5f));
  recitationCancel->setPosition(win.width / 2, win.height / 2 - 160);
  if (recitationCancel->background) recitationCancel->background->setColor(dialog_colors::kLilac);
  recitationCancel->addTextLabel(i18n::getInstance()->getString("cancel"), GlobalVariables::getInstance()->uiBitmapFont,
                                 dialog_colors::kPurple);
  recitationCancel->setVisible(false);
  loadingLayer->addChild(recitationCancel);

  // The button answers only while it shows, which is only while a recitation fetch runs.
  TouchListener* listener = TouchListener::create();
  listener->swallowTouches = true;
  listener->onTouchBegan = [this](Touch* touch) { return recitationCancel->isClicked(touch->getLocation()); };
  listener->onTouchEnded = [this](Touch* touch) {
    if (recitationCancel->isClicked(touch->getLocation())) RecitationDownloader::getInstance()->cancel();
  };
  Director::getInstance()->getEventDispatcher()->addListenerWithSceneGraphPriority(listener, recitationCancel);
  RecitationDownloader::getInstance()->delegate = this;
}

bool MainScene::recitationReadyOrAsk() {
  RecitationDownloader* fetcher = RecitationDownloader::getInstance();
  if (fetcher->isRunning()) return false;
  missingRecitationFiles = fetcher->missingFiles();
  if (missingRecitationFiles.empty()) return true;

  log("recitation: %zu of %zu files missing", missingRecitationFiles.size(), fetcher->neededFiles().size());
  i18n* strings = i18n::getInstance();
  if (fetcher->getServerUrl().empty()) {
    DialogUtils::getInstance()->showToast(this, 3.0f, GlobalVariables::getInstance()->uiBitmapFont,
                                          strings->getString("no_recitation"), 1.0f);
    return false;
  }
  const std::string question = i18n::fillIn(i18n::fillIn(strings->getString("download_recitation_question"), "surah",
                                                         GlobalVariables::getInstance()->featuredSurahEntity->name),
                                            "count", std::to_string(missingRecitationFiles.size()));
  DialogUtils::getInstance()->showDialog(this, kRecitationQuestion, strings->getString("download_recitation"), question,
                                         true, true, false, this, false);
  return false;
}

void MainScene::startRecitationFetch() {
  if (!RecitationDownloader::getInstance()->start(missingRecitationFiles)) return;
  schedule([](float) { RecitationDownloader::getInstance()->update(); }, kFetchTimer);
  loadingLayer->setVisible(true);
  recitationCancel->setVisible(true);
  loadingSprite->runAction(RepeatForever::create(RotateBy::create(0.2f, 360)));
}

void MainScene::recitationProgress(int done, int total) {
  loadingLabel->setString(std::to_string(done) + " / " + std::to_string(total));
}

void MainScene::endRecitationFetch() {
  unschedule(kFetchTimer);
  hideDownloadOverlay();
}

void MainScene::recitationFinished() {
  endRecitationFetch();
  // As a press of the play button would: the pause image, then the run from the selected ayah.
  showPauseSet();
  nodes.audioPlayPause->setTag(1);
  audioPaused = false;
  doPlay();
}

void MainScene::recitationFailed(DownloadFailure cause, const std::string& file) {
  log("recitation: stopped at %s", file.c_str());
  endRecitationFetch();
  DialogUtils::getInstance()->showToast(this, 3.0f, GlobalVariables::getInstance()->uiBitmapFont,
                                        i18n::getInstance()->getString(failureKey(cause)), 1.0f);
}

void MainScene::recitationCancelled() { endRecitationFetch(); }
