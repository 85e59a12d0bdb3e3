// The recitation player with real short mp3 files on the virtual audio clock.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "audio_fixtures.h"
#include "dialogs/dialog_utils.h"
#include "download/recitation_downloader.h"
#include "engine/platform/audio/audio.h"
#include "quran/recitation_files.h"
#include "state/global_variables.h"

class Recitation : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The formula and every ayah of the featured surah.
    last = app().globals.featuredSurahEntity->ayahCount;
    ASSERT_TRUE(audio_fixtures::makeWholeRecitation(app().recitation, 0.5));
    openReadingPage();
    tap("Panel_2/Image_4/Button_7");
    waitForAnimations();
  }

  // Steps frames and records each file started, until `count` files have started or time runs out.
  std::vector<std::string> filesStarted(std::size_t count, int maxFrames = 1200) {
    std::vector<std::string> started;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    bool wasPlaying = audio->isBackgroundMusicPlaying();
    if (wasPlaying) started.push_back(audio->currentFile());
    for (int i = 0; i < maxFrames && started.size() < count; ++i) {
      engine::testing::stepFrames(1);
      const bool playing = audio->isBackgroundMusicPlaying();
      if (playing && (!wasPlaying || started.empty() || audio->currentFile() != started.back())) {
        started.push_back(audio->currentFile());
      }
      wasPlaying = playing;
    }
    return started;
  }

  std::string file(int ayah) { return recitation_files::ayahPath(app().globals.featuredSurah, ayah); }
  void press(const char* button) { tap(std::string("Panel_4/") + button); }
  bool tickRunning() { return scene->isScheduled("audioManager"); }

  int last = 0;
};

TEST_F(Recitation, FileNamesPadSurahAndAyah) {
  EXPECT_EQ(recitation_files::ayahPath(2, 7), "audio/002007.mp3");
  EXPECT_EQ(recitation_files::ayahPath(18, 110), "audio/018110.mp3");
}

TEST_F(Recitation, FormulaFirstThenTheAyahsWithTheSelectionFollowing) {
  press("Button_8");
  EXPECT_EQ(scene->recitation().getPlayButton()->getTag(), 1);
  EXPECT_EQ(scene->recitation().getPlayButton()->getNormalFrameName(), "pause_2-01.png");
  const auto started = filesStarted(4);
  EXPECT_EQ(started, (std::vector<std::string>{"audio/001001.mp3", file(1), file(2), file(3)}));
  EXPECT_EQ(scene->reading().selectedIndex(), 2);
  EXPECT_EQ(firstVisibleIndex(), 2);
}

TEST_F(Recitation, StartsAtTheSelectedAyahAndStopsAfterTheLast) {
  scene->reading().setSelectedIndex(last - 2);
  press("Button_8");
  const auto started = filesStarted(3);
  EXPECT_EQ(started, (std::vector<std::string>{"audio/001001.mp3", file(last - 1), file(last)}));
  EXPECT_EQ(firstVisibleIndex(), last - 1);
  waitSeconds(1);
  EXPECT_FALSE(tickRunning());
  EXPECT_EQ(scene->recitation().getPlayButton()->getTag(), 0);
  EXPECT_EQ(scene->recitation().getPlayButton()->getNormalFrameName(), "iconplay-01.png");
  EXPECT_FALSE(scene->recitation().isPaused());
}

// A file that goes missing, or is damaged, after the start ends the run at its ayah with a toast;
// the selection stays on the ayah recited last.
TEST_F(Recitation, AFileThatDoesNotPlayStopsTheRecitationAtItsAyah) {
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "missing");
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + file(6);
    scene->reading().setSelectedIndex(4);
    press("Button_8");
    EXPECT_EQ(filesStarted(2), (std::vector<std::string>{"audio/001001.mp3", file(5)}));
    std::filesystem::remove(path);
    if (damaged) std::ofstream(path) << "<html><body>not audio</body></html>\n";
    waitSeconds(0.6f);
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_FALSE(tickRunning());
    EXPECT_EQ(scene->recitation().getPlayButton()->getTag(), 0);
    EXPECT_EQ(scene->recitation().getPlayButton()->getNormalFrameName(), "iconplay-01.png");
    EXPECT_EQ(scene->reading().selectedIndex(), 4);
    EXPECT_TRUE(showsText("Tidak ada berkas murattal untuk ayat 6"));
    waitSeconds(2.5f);  // the toast goes
    ASSERT_TRUE(audio_fixtures::makeRecitation(file(6).substr(6), 0.5));
  }
}

// With a file missing and no recitation server set, the play button only says how to get one.
TEST_F(Recitation, NoServerSetTellsWhereToSetOne) {
  std::filesystem::remove(engine::FileUtils::getInstance()->getWritablePath() + file(last));
  app().recitation.setServerUrl("");
  press("Button_8");
  waitSeconds(0.4f);
  EXPECT_TRUE(showsText("Murattal belum terpasang. Isi kunci pengaturan \"recitationserver\" (lihat README)."));
  EXPECT_FALSE(app().dialogs.isDialogOpen());
  EXPECT_FALSE(tickRunning());
  EXPECT_EQ(scene->recitation().getPlayButton()->getTag(), 0);
  EXPECT_EQ(scene->recitation().getPlayButton()->getNormalFrameName(), "iconplay-01.png");
}

TEST_F(Recitation, PauseAndResumeContinueTheSameFile) {
  press("Button_8");
  filesStarted(2);  // the formula, then ayah 1 starts
  waitSeconds(0.2f);
  press("Button_8");
  EXPECT_TRUE(scene->recitation().isPaused());
  EXPECT_FALSE(tickRunning());
  EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
  waitSeconds(2);
  press("Button_8");
  EXPECT_FALSE(scene->recitation().isPaused());
  EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
  EXPECT_EQ(engine::AudioEngine::getInstance()->currentFile(), file(1));
  // About 0.25 s of ayah 1 remain.
  waitSeconds(0.15f);
  EXPECT_EQ(engine::AudioEngine::getInstance()->currentFile(), file(1));
  EXPECT_EQ(filesStarted(2, 60), (std::vector<std::string>{file(1), file(2)}));
}

TEST_F(Recitation, ForwardAndBack) {
  press("Button_9");  // forward before any start: the formula, then ayah 1
  EXPECT_EQ(scene->recitation().getPlayButton()->getTag(), 1);
  EXPECT_EQ(filesStarted(2), (std::vector<std::string>{"audio/001001.mp3", file(1)}));
  press("Button_9");  // forward during ayah 1 starts ayah 2
  EXPECT_EQ(filesStarted(1), std::vector<std::string>{file(2)});
  press("Button_9");
  EXPECT_EQ(filesStarted(1), std::vector<std::string>{file(3)});
  press("Button_9_0");  // back during ayah 3 starts ayah 2
  EXPECT_EQ(filesStarted(1), std::vector<std::string>{file(2)});
  press("Button_9_0");
  EXPECT_EQ(filesStarted(1), std::vector<std::string>{file(1)});
  press("Button_9_0");  // back from ayah 1: ayah 0 has no file, so ayah 1 comes again
  EXPECT_EQ(filesStarted(1), std::vector<std::string>{file(1)});
}

TEST_F(Recitation, ForwardDuringTheFormulaSkipsToTheSelectedAyah) {
  scene->reading().setSelectedIndex(4);
  press("Button_8");
  EXPECT_EQ(filesStarted(1), std::vector<std::string>{"audio/001001.mp3"});
  press("Button_9");
  EXPECT_EQ(filesStarted(1), std::vector<std::string>{file(5)});
  EXPECT_EQ(scene->reading().selectedIndex(), 4);
  EXPECT_EQ(firstVisibleIndex(), 4);
}

TEST_F(Recitation, ForwardOnTheLastAyahStopsWithoutRestarting) {
  scene->reading().setSelectedIndex(last - 1);
  press("Button_8");
  filesStarted(2);  // formula, last ayah
  press("Button_9");
  EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
  EXPECT_FALSE(tickRunning());
  EXPECT_EQ(scene->recitation().getPlayButton()->getTag(), 1);
  EXPECT_EQ(scene->recitation().getPlayButton()->getNormalFrameName(), "pause_2-01.png");
  press("Button_8");
  EXPECT_EQ(scene->recitation().getPlayButton()->getNormalFrameName(), "iconplay-01.png");
  EXPECT_TRUE(scene->recitation().isPaused());
  press("Button_8");  // starts the tick, which ends the run at once
  engine::testing::stepFrames(2);
  EXPECT_FALSE(tickRunning());
  EXPECT_EQ(scene->recitation().getPlayButton()->getTag(), 0);
}

TEST_F(Recitation, StopThenPlayRestartsAtTheLastAyahWithTheFormula) {
  press("Button_8");
  filesStarted(3);  // formula, 1, 2
  press("Button_Stop");
  EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
  EXPECT_EQ(scene->recitation().getPlayButton()->getTag(), 0);
  press("Button_8");
  EXPECT_EQ(filesStarted(2), (std::vector<std::string>{"audio/001001.mp3", file(2)}));
}

TEST_F(Recitation, SurahOneAndNineHaveNoFormula) {
  GlobalVariables* globals = &app().globals;
  for (int surah : {1, 9}) {
    globals->featuredSurah = surah;
    globals->featuredSurahEntity = globals->getSurah(surah);
    scene->reading().generateSurahAgain();
    ASSERT_TRUE(audio_fixtures::makeWholeRecitation(app().recitation, 0.3));
    scene->reading().setSelectedIndex(0);
    press("Button_8");
    EXPECT_EQ(filesStarted(2),
              (std::vector<std::string>{recitation_files::ayahPath(surah, 1), recitation_files::ayahPath(surah, 2)}))
        << "surah " << surah;
    press("Button_Stop");
  }
}
