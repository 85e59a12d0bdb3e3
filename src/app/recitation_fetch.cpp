// Getting the recitation: when the play button finds files missing, the server is asked for their
// size, then a question with it (or, when the data folder lacks the space, a toast saying so),
// then the fetch under the download overlay with its progress and a Cancel button; playing starts
// when all are there. With no recitation server set, or when the fetch fails, a toast says why;
// a server that cannot be reached may be tried again.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/main_scene.h"
#include "dialogs/dialog_colors.h"
#include "dialogs/dialog_utils.h"
#include "download/recitation_downloader.h"
#include "download/recitation_size.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/run/director.h"
#include "engine/scene/actions.h"
#include "engine/scene/input.h"
#include "state/global_variables.h"
#include "widgets/qvx_click_sprite.h"

using namespace engine;

namespace {

const Size kCancelSize(188, 57);
const char* kFetchTimer = "recitationFetch";

// Megabytes as the reader reads them: "0.4", "2.5", "31".
std::string megabytes(std::uint64_t bytes) {
  const double mb = std::max(0.1, static_cast<double>(bytes) / 1e6);
  char text[32];
  std::snprintf(text, sizeof text, mb < 10 ? "%.1f" : "%.0f", mb);
  return text;
}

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
    if (!recitationCancel->isClicked(touch->getLocation())) return;
    if (recitationSizeQuery) {
      recitationSizeQuery.reset();
      hideDownloadOverlay();
    }
    RecitationDownloader::getInstance()->cancel();
  };
  Director::getInstance()->getEventDispatcher()->addListenerWithSceneGraphPriority(listener, recitationCancel);
  RecitationDownloader::getInstance()->delegate = this;
}

bool MainScene::recitationReadyOrAsk() {
  RecitationDownloader* fetcher = RecitationDownloader::getInstance();
  if (fetcher->isRunning() || recitationSizeQuery) return false;
  missingRecitationFiles = fetcher->missingFiles();
  if (missingRecitationFiles.empty()) return true;

  log("recitation: %zu of %zu files missing", missingRecitationFiles.size(), fetcher->neededFiles().size());
  if (fetcher->getServerUrl().empty()) {
    DialogUtils::getInstance()->showToast(this, 3.0f, GlobalVariables::getInstance()->uiBitmapFont,
                                          i18n::getInstance()->getString("no_recitation"), 1.0f);
    return false;
  }
  // The question waits for the size under the overlay, whose Cancel drops the query.
  loadingLabel->setString(i18n::getInstance()->getString("recitation_checking_size"));
  showFetchOverlay();
  recitationSizeQuery = std::make_unique<RecitationSizeQuery>(
      fetcher->getServerUrl(), missingRecitationFiles,
      [this](const RecitationSizeQuery::Tally& tally) { recitationSizeKnown(tally); });
  return false;
}

void MainScene::recitationSizeKnown(const RecitationSizeQuery::Tally& tally) {
  const std::optional<std::uint64_t> free = freeBytesIn(FileUtils::getInstance()->getWritablePath());
  const SizeVerdict verdict = judgeSize(tally, free);
  if (verdict == SizeVerdict::Wait) return;
  const RecitationSizeQuery::Tally known = tally;
  recitationSizeQuery.reset();
  hideDownloadOverlay();
  i18n* strings = i18n::getInstance();
  const std::string size = megabytes(known.estimatedBytes());
  switch (verdict) {
    case SizeVerdict::Failed:
      log("recitation: the size query stopped at %s", known.failedFile.c_str());
      tellRecitationFailure(known.failure, false);
      break;
    case SizeVerdict::TooBig: {
      const std::string text = i18n::fillIn(i18n::fillIn(strings->getString("recitation_space_short"), "size", size),
                                            "free", megabytes(*free));
      DialogUtils::getInstance()->showToast(this, 4.0f, GlobalVariables::getInstance()->uiBitmapFont, text, 1.0f);
      break;
    }
    default: {
      const bool sized = known.estimatedBytes() > 0;
      std::string question =
          strings->getString(sized ? "download_recitation_question_size" : "download_recitation_question");
      question = i18n::fillIn(question, "surah", GlobalVariables::getInstance()->featuredSurahEntity->name);
      question = i18n::fillIn(question, "count", std::to_string(missingRecitationFiles.size()));
      question = i18n::fillIn(question, "size", size);
      DialogUtils::getInstance()->showDialog(this, kRecitationQuestion, strings->getString("download_recitation"),
                                             question, true, true, false, this, false);
    }
  }
}

void MainScene::showFetchOverlay() {
  loadingLayer->setVisible(true);
  recitationCancel->setVisible(true);
  loadingSprite->runAction(RepeatForever::create(RotateBy::create(0.2f, 360)));
}

void MainScene::startRecitationFetch() {
  if (!RecitationDownloader::getInstance()->start(missingRecitationFiles)) return;
  schedule([](float) { RecitationDownloader::getInstance()->update(); }, kFetchTimer);
  showFetchOverlay();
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
  tellRecitationFailure(cause, true);
}

void MainScene::tellRecitationFailure(DownloadFailure cause, bool duringFetch) {
  i18n* strings = i18n::getInstance();
  const std::string message = strings->getString(failureKey(cause));
  if (cause == DownloadFailure::NoConnection) {
    DialogUtils::getInstance()->showDialog(
        this, duringFetch ? kRecitationRetryFetch : kRecitationRetryAsk, strings->getString("download_recitation"),
        message + " " + strings->getString("recitation_retry"), true, true, false, this, false);
    return;
  }
  DialogUtils::getInstance()->showToast(this, 3.0f, GlobalVariables::getInstance()->uiBitmapFont, message, 1.0f);
}

void MainScene::recitationCancelled() { endRecitationFetch(); }
