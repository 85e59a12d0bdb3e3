#include "app/recitation_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/app_context.h"
#include "app/download_overlay.h"
#include "app/layout_nodes.h"
#include "app/reading_page.h"
#include "app/recitation_controls.h"
#include "app/recitation_indicator.h"
#include "dialogs/dialog_utils.h"
#include "engine/base/log.h"
#include "engine/platform/audio/audio.h"
#include "engine/platform/files.h"
#include "quran/new_ayat.h"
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

// "5, 17" for the files of ayahs 5 and 17 of the featured surah; the opening formula by its name.
std::string ayahList(const std::vector<std::string>& files, int surah, const std::string& formula) {
  std::string list;
  for (const std::string& file : files) {
    const bool ofSurah = std::atoi(file.substr(0, 3).c_str()) == surah;
    list += (list.empty() ? "" : ", ") + (ofSurah ? std::to_string(std::atoi(file.substr(3, 3).c_str())) : formula);
  }
  return list;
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
  if (Node* panel = nodes.find<Node>("Panel_4")) {
    controls_ = std::make_unique<RecitationControls>(
        *panel, app_, [this] { return reading_.selectedIndex() + 1; }, [this] { repeatsChanged(); });
  }
  if (Node* header = nodes.find<Node>("Panel_2/Image_4")) {
    indicator_ = std::make_unique<RecitationIndicator>(
        *header, app_, [this] { playOrPause(); }, [this] { host_.play(Animation::RecitationPanelUp); });
  }
}

RecitationPanel::~RecitationPanel() {
  if (app_.recitation.delegate == this) app_.recitation.delegate = nullptr;
}

// --- the player ----------------------------------------------------------------------------------

std::optional<AyahRange> RecitationPanel::playingRange() const {
  if (!repeat_ || !isPlaying()) return std::nullopt;
  return repeat_->range();
}

bool RecitationPanel::recitationKey(KeyCode key, bool onReadingPage) {
  switch (key) {
    case KeyCode::MEDIA_PLAY_PAUSE: playOrPause(); return true;
    case KeyCode::MEDIA_STOP: stop(); return true;
    case KeyCode::MEDIA_NEXT: forward(); return true;
    case KeyCode::MEDIA_PREVIOUS: backward(); return true;
    case KeyCode::P:
      if (onReadingPage) playOrPause();
      return onReadingPage;
    case KeyCode::F:
      if (onReadingPage) reading_.followAgain();
      return onReadingPage;
    default: return false;
  }
}

void RecitationPanel::animationStarts(Animation animation) {
  if (animation == Animation::RecitationPanelUp) panelUp_ = true;
  if (animation == Animation::RecitationPanelDown || animation == Animation::ReadingToSettings) panelUp_ = false;
  changed();
}

void RecitationPanel::languageChanged() {
  if (controls_) controls_->showChoices();
  if (indicator_ && indicator_->isShown()) indicator_->show(ayah_, paused_ || !isPlaying());
}

void RecitationPanel::changed() {
  reading_.markRange(playingRange());
  if (!isPlaying() && !paused_) reading_.stopFollowing();
  if (!indicator_) return;
  if (panelUp_ || !(isPlaying() || paused_)) {
    indicator_->hide();
  } else {
    indicator_->show(ayah_ > 0 ? ayah_ : next_.ayah, paused_ || !isPlaying());
  }
}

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
  layer.schedule([this](float dt) { tick(dt); }, kTickTimer, kTickInterval);
  tick(0);
}

void RecitationPanel::stopTick() { host_.layer().unschedule(kTickTimer); }

// A run from the selected ayah, as the repeats chosen order it, the opening formula first.
void RecitationPanel::play() { beginRun(reading_.selectedIndex() + 1); }

void RecitationPanel::beginRun(int ayah) {
  repeat_.emplace(RecitationControls::repeatChoice(app_.globals.settings, reading_.ayahCount()), reading_.ayahCount());
  next_ = repeat_->start(ayah);
  log("AUDIO AYYAH = %d", next_.ayah - 1);
  ayah_ = 0;
  playing_ = false;
  quiet_ = 0;
  // Ayah 1 of a surah that has no formula of its own before it is the formula itself, or none.
  formulaDone_ = false;
  formulaPending_ = !(next_.ayah == 1 && !opensWithFormula(app_.globals.featuredSurah));
  app_.audio.setSpeed(app_.globals.settings.recitationSpeed);
  startTick();
}

void RecitationPanel::tick(float dt) {
  AudioEngine& audio = app_.audio;
  if (audio.isBackgroundMusicPlaying()) {
    played_ += dt;
    return;
  }
  log("MenuSCENE::audioManager %d", ayah_);
  const int surah = app_.globals.featuredSurah;
  if (formulaPending_) {
    formulaDone_ = true;
    formulaPending_ = false;
    audio.playBackgroundMusic(recitation_files::openingFormulaPath(), false);
    if (!audio.isBackgroundMusicPlaying()) stopAtUnplayableFile(0);
    return;
  }
  if (playing_) {  // the ayah has played out: the repeats say what comes, and after what pause
    playing_ = false;
    next_ = repeat_->next(played_ + dt);
    quiet_ = next_.pauseSeconds;
    if (quiet_ > 0) return;  // counted from here, when the end was seen
  } else if (quiet_ > 0) {
    quiet_ -= dt;
    if (quiet_ > 0) return;
  }
  if (next_.ayah == 0) {  // the run is over
    stopTick();
    showPlayImage();
    playButton_->setTag(0);
    paused_ = false;
    return;
  }
  if (!formulaDone_ && next_.ayah == 1 && opensWithFormula(surah)) {
    formulaPending_ = true;
    return;
  }
  const std::string file = recitation_files::ayahPath(surah, next_.ayah);
  audio.preloadBackgroundMusic(file);
  audio.playBackgroundMusic(file, false);
  if (!audio.isBackgroundMusicPlaying()) {
    stopAtUnplayableFile(next_.ayah);
    return;
  }
  ayah_ = next_.ayah;
  playing_ = true;
  played_ = 0;
  reading_.followRecitation(ayah_ - 1);
  changed();
}

void RecitationPanel::repeatsChanged() {
  app_.audio.setSpeed(app_.globals.settings.recitationSpeed);
  if (!repeat_) return;
  // The ayah playing counts as the first playing under the new repeats; one that lies outside
  // a new range plays out, then the range begins.
  RecitationRepeat chosen(RecitationControls::repeatChoice(app_.globals.settings, reading_.ayahCount()),
                          reading_.ayahCount());
  if (chosen.choice() == repeat_->choice()) return;  // the speed alone changed
  const int at = ayah_ > 0 ? ayah_ : next_.ayah;
  repeat_ = chosen;
  const RecitationCue first = repeat_->start(std::max(at, 1));
  if (first.ayah != ayah_) {
    next_ = first;
    playing_ = false;
  }
  changed();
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
    pausedAt_ = reading_.selectedIndex();
  } else if (paused_ && reading_.selectedIndex() == pausedAt_) {
    paused_ = false;
    showPauseImage();
    app_.audio.resumeBackgroundMusic();
    startTick();
  } else if (readyOrAsk()) {
    // Another ayah selected while paused: the recitation starts there.
    paused_ = false;
    app_.audio.stopBackgroundMusic();
    showPauseImage();
    play();
  } else {
    playButton_->setTag(0);  // nothing plays yet: the button still offers to play
  }
  changed();
}

void RecitationPanel::playFromSelection() {
  if (isPlaying() || paused_) stop();
  playOrPause();
}

void RecitationPanel::stop() {
  showPlayImage();
  playButton_->setTag(0);
  paused_ = false;
  app_.audio.stopBackgroundMusic();
  stopTick();
  changed();
}

// A step to another ayah starts it at once with its repeats afresh. Before any run the steps
// start one at the surah's start, the formula first.
void RecitationPanel::step(int by) {
  if (!readyOrAsk()) return;  // with files missing, a step offers the download as Play does
  if (app_.audio.isBackgroundMusicPlaying()) {
    app_.audio.stopBackgroundMusic();
    stopTick();
  }
  log("forward->isClicked : %d", ayah_);
  if (!repeat_) {
    beginRun(1);
  } else {
    // During the formula, forward goes on to the ayah it came before.
    const bool inFormula = ayah_ == 0 && by > 0;
    if (!inFormula) next_ = repeat_->jump((ayah_ > 0 ? ayah_ : next_.ayah) + by);
    formulaPending_ = false;
    formulaDone_ = true;
    playing_ = false;
    quiet_ = 0;
    // Past the last ayah nothing more plays; the button keeps offering to pause.
    if (next_.ayah != 0) startTick();
  }
  showPauseImage();
  playButton_->setTag(1);
  changed();
}

void RecitationPanel::forward() { step(+1); }
void RecitationPanel::backward() { step(-1); }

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
  damagedAyahs_ =
      ayahList(fetcher.damagedAmong(missingFiles_), app_.globals.featuredSurah, strings.getString("formula_name"));
  if (fetcher.getServerUrl().empty()) {
    toast(damagedAyahs_.empty()
              ? strings.getString("no_recitation")
              : i18n::fillIn(strings.getString("recitation_damaged_no_server"), "ayahs", damagedAyahs_),
          damagedAyahs_.empty() ? 3.0f : 4.0f);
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
      if (!damagedAyahs_.empty()) {
        question = i18n::fillIn(strings.getString("recitation_damaged_fetched_again"), "ayahs", damagedAyahs_) + " " +
                   question;
      }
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
