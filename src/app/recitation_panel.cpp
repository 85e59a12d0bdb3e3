#include "app/recitation_panel.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/app_context.h"
#include "app/download_overlay.h"
#include "app/layout_nodes.h"
#include "app/reading_page.h"
#include "dialogs/dialog_utils.h"
#include "engine/base/log.h"
#include "engine/platform/audio/audio.h"
#include "engine/platform/files.h"
#include "quran/recitation_files.h"
#include "state/global_variables.h"
#include "state/i18n.h"

using namespace engine;

namespace {

const char* kTickTimer = "audioManager";
const char* kFetchTimer = "recitationFetch";
// Seconds between two looks at the audio engine: a pause between ayahs too short to notice.
constexpr float kTickInterval = 0.1f;

// Megabytes as the reader reads them: "0.4", "2.5", "31".
std::string megabytes(std::uint64_t bytes) {
  const double mb = std::max(0.1, static_cast<double>(bytes) / 1e6);
  char text[32];
  std::snprintf(text, sizeof text, mb < 10 ? "%.1f" : "%.0f", mb);
  return text;
}

const char* failureKey(DownloadFailure cause) {
  switch (cause) {
    case DownloadFailure::Stalled: return "recitation_stalled";
    case DownloadFailure::NotOnServer: return "recitation_not_found";
    case DownloadFailure::TooLarge: return "recitation_too_large";
    case DownloadFailure::InsecureRedirect: return "recitation_insecure_redirect";
    case DownloadFailure::WrongContent: return "recitation_not_audio";
    case DownloadFailure::NoSpace: return "recitation_no_space";
    case DownloadFailure::CannotSave: return "recitation_cannot_save";
    default: return "recitation_connect_fail";
  }
}

}  // namespace

RecitationPanel::RecitationPanel(PageHost& host, const AppContext& app, LayoutNodes& nodes, ReadingPage& reading,
                                 DownloadOverlay& overlay)
    : host_(host), app_(app), reading_(reading), overlay_(overlay) {
  nodes.button("Panel_4/Button_9_0", [this] { backward(); });
  playButton_ = nodes.button("Panel_4/Button_8", [this] { playOrPause(); });
  nodes.button("Panel_4/Button_9", [this] { forward(); });
  nodes.button("Panel_4/Button_Stop", [this] { stop(); });
  if (playButton_) playButton_->setTag(0);
  app_.recitation.delegate = this;
}

RecitationPanel::~RecitationPanel() {
  if (app_.recitation.delegate == this) app_.recitation.delegate = nullptr;
}

// --- the player ----------------------------------------------------------------------------------

void RecitationPanel::showPlayImage() {
  playButton_->loadTextures("iconplay-01.png", "iconplay2-01.png", "Default/Button_Disable.png");
}

void RecitationPanel::showPauseImage() {
  playButton_->loadTextures("pause_2-01.png", "pause_2-02.png", "Default/Button_Disable.png");
}

// The first look is at once, so that a press of a button is heard without delay.
void RecitationPanel::startTick() {
  Layer& layer = host_.layer();
  if (layer.isScheduled(kTickTimer)) return;
  layer.schedule([this](float) { tick(); }, kTickTimer, kTickInterval);
  tick();
}

void RecitationPanel::stopTick() { host_.layer().unschedule(kTickTimer); }

void RecitationPanel::play() {
  const int selected = reading_.selectedIndex();
  ayah_ = selected;
  log("AUDIO AYYAH = %d", ayah_);
  const SurahAyats& ayats = reading_.ayats();
  if (selected >= 0 && selected < static_cast<int>(ayats.size())) {
    const NewAyat& ayat = *ayats[selected];
    if (!(ayat.ayahNumber == 1 && !recitation_files::recitesOpeningFormula(ayat.surahNumber))) {
      formulaPending_ = true;
      formulaDone_ = false;
    }
  }
  startTick();
}

void RecitationPanel::tick() {
  AudioEngine& audio = app_.audio;
  if (audio.isBackgroundMusicPlaying()) return;
  log("MenuSCENE::audioManager %d", ayah_);
  const int surah = app_.globals.featuredSurah;
  if (formulaPending_) {
    formulaDone_ = true;
    formulaPending_ = false;
    audio.playBackgroundMusic(recitation_files::openingFormulaPath(), false);
    if (!audio.isBackgroundMusicPlaying()) stopAtUnplayableFile(0);
    return;
  }
  ++ayah_;
  if (ayah_ > reading_.ayahCount()) {
    stopTick();
    showPlayImage();
    playButton_->setTag(0);
    paused_ = false;
    return;
  }
  if (!formulaDone_ && ayah_ == 1 && recitation_files::recitesOpeningFormula(surah)) {
    formulaPending_ = true;
    ayah_ = 0;
    return;
  }
  const std::string file = recitation_files::ayahPath(surah, ayah_);
  audio.preloadBackgroundMusic(file);
  audio.playBackgroundMusic(file, false);
  // Ayah 0, where a back step from ayah 1 leads, has no file of its own: the next tick goes on.
  if (ayah_ >= 1 && !audio.isBackgroundMusicPlaying()) {
    stopAtUnplayableFile(ayah_);
    return;
  }
  reading_.followRecitation(ayah_ - 1);
}

void RecitationPanel::stopAtUnplayableFile(int ayah) {
  logWarn("recitation: the file of %s %d does not play; the recitation stops", ayah == 0 ? "formula" : "ayah", ayah);
  stop();
  const std::string text =
      ayah == 0 ? app_.strings.getString("recitation_missing_formula")
                : i18n::fillIn(app_.strings.getString("recitation_missing_file"), "ayah", std::to_string(ayah));
  toast(text, 1.5f);
}

void RecitationPanel::playOrPause() {
  playButton_->setTag(playButton_->getTag() == 0 ? 1 : 0);
  if (playButton_->getTag() == 0) {
    showPlayImage();
    app_.audio.pauseBackgroundMusic();
    stopTick();
    paused_ = true;
  } else if (paused_) {
    paused_ = false;
    showPauseImage();
    app_.audio.resumeBackgroundMusic();
    startTick();
  } else if (readyOrAsk()) {
    showPauseImage();
    play();
  } else {
    playButton_->setTag(0);  // nothing plays yet: the button still offers to play
  }
}

void RecitationPanel::stop() {
  showPlayImage();
  playButton_->setTag(0);
  paused_ = false;
  app_.audio.stopBackgroundMusic();
  stopTick();
}

void RecitationPanel::forward() {
  if (app_.audio.isBackgroundMusicPlaying()) {
    app_.audio.stopBackgroundMusic();
    stopTick();
  }
  log("forward->isClicked : %d", ayah_);
  if (static_cast<unsigned>(ayah_) < reading_.ayats().size()) startTick();
  showPauseImage();
  playButton_->setTag(1);
}

void RecitationPanel::backward() {
  if (app_.audio.isBackgroundMusicPlaying()) {
    app_.audio.stopBackgroundMusic();
    stopTick();
  }
  if (ayah_ > 0) {
    ayah_ -= 2;
  } else if (ayah_ == 0) {
    ayah_ = -1;
  }
  startTick();
  showPauseImage();
  playButton_->setTag(1);
}

void RecitationPanel::toast(const std::string& text, float seconds) {
  app_.dialogs.showToast(&host_.layer(), seconds, app_.globals.uiBitmapFont, text, 1.0f);
}

// --- getting the files ---------------------------------------------------------------------------

bool RecitationPanel::readyOrAsk() {
  RecitationDownloader& fetcher = app_.recitation;
  if (fetcher.isRunning()) return false;
  missingFiles_ = fetcher.missingFiles();
  if (missingFiles_.empty()) return true;

  log("recitation: %zu of %zu files missing", missingFiles_.size(), fetcher.neededFiles().size());
  const i18n& strings = app_.strings;
  if (fetcher.getServerUrl().empty()) {
    toast(strings.getString("no_recitation"), 3.0f);
    return false;
  }
  // The question waits for the size under the overlay, whose Cancel drops the query.
  overlay_.setStatus(strings.getString("recitation_checking_size"));
  showFetchOverlay();
  sizeQuery_ = std::make_unique<RecitationSizeQuery>(
      fetcher.getServerUrl(), missingFiles_, [this](const RecitationSizeQuery::Tally& tally) { sizeKnown(tally); });
  return false;
}

void RecitationPanel::sizeKnown(const RecitationSizeQuery::Tally& tally) {
  const std::optional<std::uint64_t> free = freeBytesIn(FileUtils::getInstance()->getWritablePath());
  const SizeVerdict verdict = judgeSize(tally, free);
  if (verdict == SizeVerdict::Wait) return;
  const RecitationSizeQuery::Tally known = tally;
  sizeQuery_.reset();
  overlay_.hide();
  const i18n& strings = app_.strings;
  const std::string size = megabytes(known.estimatedBytes());
  switch (verdict) {
    case SizeVerdict::Failed:
      log("recitation: the size query stopped at %s", known.failedFile.c_str());
      tellFailure(known.failure, false);
      break;
    case SizeVerdict::TooBig:
      toast(i18n::fillIn(i18n::fillIn(strings.getString("recitation_space_short"), "size", size), "free",
                         megabytes(*free)),
            4.0f);
      break;
    default: {
      const bool sized = known.estimatedBytes() > 0;
      std::string question =
          strings.getString(sized ? "download_recitation_question_size" : "download_recitation_question");
      question = i18n::fillIn(question, "surah", app_.globals.featuredSurahEntity->name);
      question = i18n::fillIn(question, "count", std::to_string(missingFiles_.size()));
      question = i18n::fillIn(question, "size", size);
      app_.dialogs.showDialog(&host_.layer(), kFetchQuestion, strings.getString("download_recitation"), question,
                              Dialog::Buttons{.yes = true, .no = true}, this);
    }
  }
}

void RecitationPanel::dialogClosed(int type, int button) {
  if (button != 1) return;
  switch (type) {
    case kFetchQuestion: startFetch(); break;
    case kRetryAsk: readyOrAsk(); break;
    case kRetryFetch:
      missingFiles_ = app_.recitation.missingFiles();
      startFetch();
      break;
    default: break;
  }
}

// The overlay's Cancel drops a size query that waits, or ends the fetch.
void RecitationPanel::showFetchOverlay() {
  overlay_.show([this] {
    if (sizeQuery_) {
      sizeQuery_.reset();
      overlay_.hide();
    }
    app_.recitation.cancel();
  });
}

void RecitationPanel::startFetch() {
  if (!app_.recitation.start(missingFiles_)) return;
  host_.layer().schedule([this](float) { app_.recitation.update(); }, kFetchTimer);
  showFetchOverlay();
}

void RecitationPanel::recitationProgress(int done, int total) {
  overlay_.setStatus(std::to_string(done) + " / " + std::to_string(total));
}

void RecitationPanel::endFetch() {
  host_.layer().unschedule(kFetchTimer);
  overlay_.hide();
}

void RecitationPanel::recitationFinished() {
  endFetch();
  // As a press of the play button would: the pause image, then the run from the selected ayah.
  showPauseImage();
  playButton_->setTag(1);
  paused_ = false;
  play();
}

void RecitationPanel::recitationFailed(DownloadFailure cause, const std::string& file) {
  log("recitation: stopped at %s", file.c_str());
  endFetch();
  tellFailure(cause, true);
}

void RecitationPanel::tellFailure(DownloadFailure cause, bool duringFetch) {
  const i18n& strings = app_.strings;
  const std::string message = strings.getString(failureKey(cause));
  if (cause == DownloadFailure::NoConnection || cause == DownloadFailure::Stalled) {
    app_.dialogs.showDialog(
        &host_.layer(), duringFetch ? kRetryFetch : kRetryAsk, strings.getString("download_recitation"),
        message + " " + strings.getString("recitation_retry"), Dialog::Buttons{.yes = true, .no = true}, this);
    return;
  }
  toast(message, 3.0f);
}

void RecitationPanel::recitationCancelled() { endFetch(); }
