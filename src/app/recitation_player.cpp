// The recitation player: ayah by ayah from per-ayah audio files, the opening formula first, with
// the selection and the reading list following. The end of a file is found by polling the audio
// engine ten times a second, which leaves frames that change nothing undrawn while a file plays.
// A file that does not play ends the run there, with a toast.
#include "app/baca_quran_data_class.h"
#include "app/main_scene.h"
#include "dialogs/dialog_utils.h"
#include "engine/base/log.h"
#include "engine/platform/audio/audio.h"
#include "engine/run/director.h"
#include "state/functions.h"
#include "state/global_variables.h"
#include "widgets/qvx_list_view.h"

using namespace engine;

namespace {
const char* kTickTimer = "audioManager";
const char* kFormulaFile = "audio/001001.mp3";
// Seconds between two looks at the audio engine: a pause between ayahs too short to notice.
constexpr float kTickInterval = 0.1f;

// Surah 1 has the formula as its own first ayah and would recite it twice; surah 9 has none.
bool recitesWithoutFormula(int surah) { return surah == 1 || surah == 9; }
}  // namespace

// The path comes from surah and ayah alone: surah 2, ayah 15 gives "audio/002015.mp3".
std::string MainScene::getReciterFileName(int, int surah, int ayah) {
  return "audio/" + Functions::zeroPad(surah, 3) + Functions::zeroPad(ayah, 3) + ".mp3";
}

void MainScene::showPlaySet() {
  nodes.audioPlayPause->loadTextures("iconplay-01.png", "iconplay2-01.png", "Default/Button_Disable.png");
}

void MainScene::showPauseSet() {
  nodes.audioPlayPause->loadTextures("pause_2-01.png", "pause_2-02.png", "Default/Button_Disable.png");
}

// The first look is at once, so that a press of a button is heard without delay.
void MainScene::startTick() {
  if (isScheduled(kTickTimer)) return;
  schedule([this](float dt) { audioManager(dt); }, kTickTimer, kTickInterval);
  audioManager(0);
}

void MainScene::stopTick() { unschedule(kTickTimer); }

// Plays nothing itself: it sets the state from which the first silent tick begins.
void MainScene::doPlay() {
  const int selected = bacaQuranData->selectedIndex;
  // The selection counts from 0 and the tick adds 1 before playing, so index 3 leads to ayah 4.
  audioAyah = selected;
  log("AUDIO AYYAH = %d", audioAyah);
  if (selected >= 0 && selected < static_cast<int>(ayats.size())) {
    const NewAyat& ayat = *ayats[selected];
    // A run from the middle of a surah gets the formula too, even in surahs 1 and 9; only their
    // ayah 1 goes without it.
    if (!(ayat.ayahNumber == 1 && recitesWithoutFormula(ayat.surahNumber))) {
      bismillahPending = true;
      bismillahDone = false;
    }
  }
  startTick();
}

void MainScene::audioManager(float) {
  AudioEngine* audio = AudioEngine::getInstance();
  if (audio->isBackgroundMusicPlaying()) return;
  log("MenuSCENE::audioManager %d", audioAyah);
  if (bismillahPending) {
    bismillahDone = true;
    bismillahPending = false;
    audio->playBackgroundMusic(kFormulaFile, false);
    if (!audio->isBackgroundMusicPlaying()) stopAtUnplayableFile(0);
    return;
  }
  ++audioAyah;
  GlobalVariables* globals = GlobalVariables::getInstance();
  if (audioAyah > globals->featuredSurahEntity->ayahCount) {
    stopTick();
    showPlaySet();
    nodes.audioPlayPause->setTag(0);
    audioPaused = false;
    return;
  }
  if (!bismillahDone && audioAyah == 1 && !recitesWithoutFormula(globals->featuredSurah)) {
    bismillahPending = true;
    audioAyah = 0;
    return;
  }
  const std::string file = getReciterFileName(0, globals->featuredSurah, audioAyah);
  audio->preloadBackgroundMusic(file);
  audio->playBackgroundMusic(file, false);
  // Ayah 0, where a back step from ayah 1 leads, has no file of its own: the next tick goes on.
  if (audioAyah >= 1 && !audio->isBackgroundMusicPlaying()) {
    stopAtUnplayableFile(audioAyah);
    return;
  }
  const int index = audioAyah - 1;
  bacaQuranData->selectedIndex = index;
  quranListView->jumpToIndex(index < 0 ? 0 : index);
  Director::getInstance()->setNeedsDraw();  // the selection is drawn by the items, not a node's property
}

void MainScene::stopAtUnplayableFile(int ayah) {
  logWarn("recitation: the file of %s %d does not play; the recitation stops", ayah == 0 ? "formula" : "ayah", ayah);
  // Stopping removes the tick, which would otherwise take the silence for an ended file and go on
  // to the next ayah.
  doStop();
  i18n* strings = i18n::getInstance();
  const std::string text =
      ayah == 0 ? strings->getString("recitation_missing_formula")
                : i18n::fillIn(strings->getString("recitation_missing_file"), "ayah", std::to_string(ayah));
  DialogUtils::getInstance()->showToast(this, 1.5f, GlobalVariables::getInstance()->uiBitmapFont, text, 1.0f);
}

void MainScene::doPlayPaused() {
  ui::Button* button = nodes.audioPlayPause;
  // Tag 0 means the button offers to play, 1 that it offers to pause. It is flipped first, so the
  // branches below read the state being asked for.
  button->setTag(button->getTag() == 0 ? 1 : 0);
  if (button->getTag() == 0) {
    showPlaySet();
    AudioEngine::getInstance()->pauseBackgroundMusic();
    stopTick();
    audioPaused = true;
  } else if (audioPaused) {
    // Resuming keeps audioAyah and the file's place; doPlay() would start over from the selection.
    audioPaused = false;
    showPauseSet();
    AudioEngine::getInstance()->resumeBackgroundMusic();
    startTick();
  } else if (recitationReadyOrAsk()) {
    showPauseSet();
    doPlay();
  } else {
    button->setTag(0);  // nothing plays yet: the button still offers to play
  }
}

void MainScene::doStop() {
  showPlaySet();
  nodes.audioPlayPause->setTag(0);
  // With the pause forgotten, the next press starts a new run from the selected ayah.
  audioPaused = false;
  AudioEngine::getInstance()->stopBackgroundMusic();
  stopTick();
}

void MainScene::doAudioForward() {
  AudioEngine* audio = AudioEngine::getInstance();
  if (audio->isBackgroundMusicPlaying()) {
    audio->stopBackgroundMusic();
    stopTick();
  }
  log("forward->isClicked : %d", audioAyah);
  // audioAyah stays as it is, since the tick itself steps on: stopped in ayah 3 of 7, the next
  // tick plays ayah 4.
  if (static_cast<unsigned>(audioAyah) < ayats.size()) startTick();
  showPauseSet();
  nodes.audioPlayPause->setTag(1);
}

void MainScene::doAudioBackward() {
  AudioEngine* audio = AudioEngine::getInstance();
  if (audio->isBackgroundMusicPlaying()) {
    audio->stopBackgroundMusic();
    stopTick();
  }
  if (audioAyah > 0) {
    // Two back, because the tick adds one: from ayah 5 the count drops to 3 and ayah 4 plays. At
    // -1 it goes no lower.
    audioAyah -= 2;
  } else if (audioAyah == 0) {
    audioAyah = -1;
  }
  startTick();
  showPauseSet();
  nodes.audioPlayPause->setTag(1);
}

bool MainScene::handlePlayerButton(Ref* sender) {
  if (sender == nodes.audioPlayPause) {
    doPlayPaused();
  } else if (sender == nodes.audioBack) {
    doAudioBackward();
  } else if (sender == nodes.audioForward) {
    doAudioForward();
  } else if (sender == nodes.audioStop) {
    doStop();
  } else {
    // Not a player button, so the caller can try its other handlers.
    return false;
  }
  return true;
}
