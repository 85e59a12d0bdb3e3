// The recitation player with real short mp3 files on the virtual audio clock.
#include <string>
#include <vector>

#include "app_fixture.h"
#include "audio_fixtures.h"
#include "engine/audio.h"
#include "state/global_variables.h"

class Recitation : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The formula, ayahs 1 to 6 and the last two ayahs of the featured surah; the others are missing.
    const int surah = GlobalVariables::getInstance()->featuredSurah;
    last = GlobalVariables::getInstance()->featuredSurahEntity->ayahCount;
    ASSERT_TRUE(audio_fixtures::makeRecitation("001001.mp3", 0.5));
    for (int ayah : {1, 2, 3, 4, 5, 6, last - 1, last}) {
      ASSERT_TRUE(audio_fixtures::makeRecitation(MainScene::getReciterFileName(0, surah, ayah).substr(6), 0.5));
    }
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

  std::string file(int ayah) { return MainScene::getReciterFileName(0, GlobalVariables::getInstance()->featuredSurah, ayah); }
  void press(const char* button) { tap(std::string("Panel_4/") + button); }
  bool tickRunning() { return scene->isScheduled("audioManager"); }

  int last = 0;
};

TEST_F(Recitation, FileNamesPadSurahAndAyah) {
  EXPECT_EQ(MainScene::getReciterFileName(0, 2, 7), "audio/002007.mp3");
  EXPECT_EQ(MainScene::getReciterFileName(3, 18, 110), "audio/018110.mp3");
}

TEST_F(Recitation, FormulaFirstThenTheAyahsWithTheSelectionFollowing) {
  press("Button_8");
  EXPECT_EQ(scene->nodes.audioPlayPause->getTag(), 1);
  EXPECT_EQ(scene->nodes.audioPlayPause->getNormalFrameName(), "pause_2-01.png");
  const auto started = filesStarted(4);
  EXPECT_EQ(started, (std::vector<std::string>{"audio/001001.mp3", file(1), file(2), file(3)}));
  EXPECT_EQ(scene->bacaQuranData->selectedIndex, 2);
  EXPECT_EQ(firstVisibleIndex(), 2);
}

TEST_F(Recitation, StartsAtTheSelectedAyahAndStopsAfterTheLast) {
  scene->bacaQuranData->selectedIndex = last - 2;
  press("Button_8");
  const auto started = filesStarted(3);
  EXPECT_EQ(started, (std::vector<std::string>{"audio/001001.mp3", file(last - 1), file(last)}));
  EXPECT_EQ(firstVisibleIndex(), last - 1);
  waitSeconds(1);
  EXPECT_FALSE(tickRunning());
  EXPECT_EQ(scene->nodes.audioPlayPause->getTag(), 0);
  EXPECT_EQ(scene->nodes.audioPlayPause->getNormalFrameName(), "iconplay-01.png");
  EXPECT_FALSE(scene->audioPaused);
}

TEST_F(Recitation, MissingFilesAreSkipped) {
  scene->bacaQuranData->selectedIndex = 5;  // ayah 6, then 7.. are missing, then the last two
  press("Button_8");
  const auto started = filesStarted(4, 2400);
  EXPECT_EQ(started, (std::vector<std::string>{"audio/001001.mp3", file(6), file(last - 1), file(last)}));
}

TEST_F(Recitation, PauseAndResumeContinueTheSameFile) {
  press("Button_8");
  filesStarted(2);  // the formula, then ayah 1 starts
  waitSeconds(0.2f);
  press("Button_8");
  EXPECT_TRUE(scene->audioPaused);
  EXPECT_FALSE(tickRunning());
  EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
  waitSeconds(2);
  press("Button_8");
  EXPECT_FALSE(scene->audioPaused);
  EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
  EXPECT_EQ(engine::AudioEngine::getInstance()->currentFile(), file(1));
  // About 0.25 s of ayah 1 remain.
  waitSeconds(0.15f);
  EXPECT_EQ(engine::AudioEngine::getInstance()->currentFile(), file(1));
  EXPECT_EQ(filesStarted(2, 60), (std::vector<std::string>{file(1), file(2)}));
}

TEST_F(Recitation, ForwardAndBack) {
  press("Button_9");  // forward before any start: the formula, then ayah 1
  EXPECT_EQ(scene->nodes.audioPlayPause->getTag(), 1);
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
  scene->bacaQuranData->selectedIndex = 4;
  press("Button_8");
  EXPECT_EQ(filesStarted(1), std::vector<std::string>{"audio/001001.mp3"});
  press("Button_9");
  EXPECT_EQ(filesStarted(1), std::vector<std::string>{file(5)});
  EXPECT_EQ(scene->bacaQuranData->selectedIndex, 4);
  EXPECT_EQ(firstVisibleIndex(), 4);
}

TEST_F(Recitation, ForwardOnTheLastAyahStopsWithoutRestarting) {
  scene->bacaQuranData->selectedIndex = last - 1;
  press("Button_8");
  filesStarted(2);  // formula, last ayah
  press("Button_9");
  EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
  EXPECT_FALSE(tickRunning());
  EXPECT_EQ(scene->nodes.audioPlayPause->getTag(), 1);
  EXPECT_EQ(scene->nodes.audioPlayPause->getNormalFrameName(), "pause_2-01.png");
  press("Button_8");
  EXPECT_EQ(scene->nodes.audioPlayPause->getNormalFrameName(), "iconplay-01.png");
  EXPECT_TRUE(scene->audioPaused);
  press("Button_8");  // starts the tick, which ends the run at once
  engine::testing::stepFrames(2);
  EXPECT_FALSE(tickRunning());
  EXPECT_EQ(scene->nodes.audioPlayPause->getTag(), 0);
}

TEST_F(Recitation, StopThenPlayRestartsAtTheLastAyahWithTheFormula) {
  press("Button_8");
  filesStarted(3);  // formula, 1, 2
  press("Button_Stop");
  EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
  EXPECT_EQ(scene->nodes.audioPlayPause->getTag(), 0);
  press("Button_8");
  EXPECT_EQ(filesStarted(2), (std::vector<std::string>{"audio/001001.mp3", file(2)}));
}

TEST_F(Recitation, SurahOneAndNineHaveNoFormula) {
  GlobalVariables* globals = GlobalVariables::getInstance();
  for (int surah : {1, 9}) {
    globals->featuredSurah = surah;
    globals->featuredSurahEntity = globals->getSurah(surah);
    scene->mushafTransationChanged();
    ASSERT_TRUE(audio_fixtures::makeRecitation(MainScene::getReciterFileName(0, surah, 1).substr(6), 0.3));
    ASSERT_TRUE(audio_fixtures::makeRecitation(MainScene::getReciterFileName(0, surah, 2).substr(6), 0.3));
    scene->bacaQuranData->selectedIndex = 0;
    press("Button_8");
    EXPECT_EQ(filesStarted(2), (std::vector<std::string>{MainScene::getReciterFileName(0, surah, 1),
                                                         MainScene::getReciterFileName(0, surah, 2)}))
        << "surah " << surah;
    press("Button_Stop");
  }
}
