// Listening and memorising through the headless app on the virtual audio clock: playing from the
// ayah chosen, the repeats and the pauses between them, the speed, the list following the
// recitation and waiting for a reader who scrolls, the header while the panel is closed, and keys.
#include <cstdio>
#include <string>
#include <vector>

#include "app/reading_page.h"
#include "app/recitation_controls.h"
#include "app/recitation_indicator.h"
#include "app/recitation_panel.h"
#include "app_fixture.h"
#include "audio_fixtures.h"
#include "engine/platform/audio/audio.h"
#include "engine/platform/settings_store.h"
#include "quran/recitation_files.h"
#include "state/global_variables.h"

using engine::KeyCode;

namespace {

constexpr double kToneSeconds = 0.5;

class Listening : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    ASSERT_TRUE(audio_fixtures::makeWholeRecitation(app().recitation, kToneSeconds));
    openReadingPage();
    tap("Panel_2/Image_4/Button_7");
    waitForAnimations();
  }

  RecitationPanel& panel() const { return scene->recitation(); }
  // The ayah at the top of the reading area.
  int listAt() const { return scene->reading().getList()->getScrollPosition().index; }
  // A finger pushing the list a good way on, until the list has come to rest.
  void scrollByHand() {
    drag(engine::Vec2(300, 250), engine::Vec2(300, 650), 10);
    drag(engine::Vec2(300, 250), engine::Vec2(300, 650), 10);
    waitForReadingList();
  }
  ReaderSettings& settings() const { return app().globals.settings; }
  void press(const char* button) { tap(std::string("Panel_4/") + button); }
  void key(KeyCode code) {
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();
    input->keyPressed(code);
    input->keyReleased(code);
    engine::testing::stepFrames(1);
  }

  // Each ayah file started, as "ayah@seconds" on the audio clock from the first start on (the
  // formula is "0"), until `count` have started or `maxSeconds` have passed. A tone plays for
  // half a second, and the next one starts within the player's tenth of a second after it ends
  // (or after the pause).
  // With `onlyNew`, a file that plays already does not count.
  std::vector<std::string> heard(std::size_t count, bool onlyNew = false, double maxSeconds = 30) {
    std::vector<std::string> starts;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    std::string last = onlyNew ? audio->currentFile() : "";
    bool wasPlaying = onlyNew && audio->isBackgroundMusicPlaying();
    int first = -1;
    for (int frame = 0; frame < maxSeconds * 60 && starts.size() < count; ++frame) {
      const bool playing = audio->isBackgroundMusicPlaying();
      if (playing && (!wasPlaying || audio->currentFile() != last)) {
        if (first < 0) first = frame;
        const std::string file = audio->currentFile();
        const int ayah = file == recitation_files::openingFormulaPath() ? 0 : std::stoi(file.substr(9, 3));
        // Tenths of a second, which is what the player's look at the audio engine resolves.
        char at[16];
        std::snprintf(at, sizeof at, "%.1f", (frame - first) / 60.0);
        starts.push_back(std::to_string(ayah) + "@" + at);
      }
      last = audio->currentFile();
      wasPlaying = playing;
      engine::testing::stepFrames(1);
    }
    return starts;
  }
};

}  // namespace

TEST_F(Listening, PlayAfterPauseStartsAtTheAyahSelectedMeanwhile) {
  press("Button_8");
  heard(2);  // the formula, then ayah 1
  press("Button_8");
  EXPECT_TRUE(panel().isPaused());
  scene->reading().setSelectedIndex(109);
  press("Button_8");
  EXPECT_FALSE(panel().isPaused());
  const std::vector<std::string> starts = heard(2);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].substr(0, 2), "0@") << "the formula first, as at every start";
  EXPECT_EQ(starts[1].substr(0, 4), "110@");
}

// Every kind of repeat as the listener hears it: which ayah starts when, the pauses included.
TEST_F(Listening, RepeatsPlayTheAyahsInOrderWithTheirPauses) {
  struct Case {
    const char* name;
    int times, from, to, rounds, pause;
    int start;
    std::vector<std::string> starts;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"each ayah twice", 2, 0, 0, 1, 0, 109, {"0@0.0", "109@0.6", "109@1.1", "110@1.6", "110@2.1"}},
      {"three times, a second apart", 3, 0, 0, 1, 1, 110, {"0@0.0", "110@0.6", "110@2.1", "110@3.6"}},
      {"a pause as long as the ayah", 2, 0, 0, 1, 4, 110, {"0@0.0", "110@0.6", "110@1.6"}},
      {"a range twice, two seconds between rounds", 1, 3, 4, 2, 2, 1,
       {"0@0.0", "3@0.6", "4@1.1", "3@3.6", "4@4.1"}},
      {"an ayah without end", -1, 0, 0, 1, 0, 50, {"0@0.0", "50@0.6", "50@1.1", "50@1.6", "50@2.1", "50@2.6"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings().repeatMode = c.times;
    settings().repeatFrom = c.from;
    settings().repeatTo = c.to;
    settings().repeatRounds = c.rounds;
    settings().repeatPause = c.pause;
    scene->reading().setSelectedIndex(c.start - 1);
    press("Button_8");
    EXPECT_EQ(heard(c.starts.size()), c.starts);
    if (c.times != -1) {
      waitSeconds(2);
      EXPECT_FALSE(panel().isPlaying()) << "the run is over";
    }
    press("Button_Stop");
  }
}

// The speed applies to every file: a tone of half a second takes a quarter at 2x.
TEST_F(Listening, TheSpeedShortensEachAyahOnTheAudioClock) {
  settings().recitationSpeed = 2.0f;
  scene->reading().setSelectedIndex(4);
  press("Button_8");
  const std::vector<std::string> starts = heard(4);
  EXPECT_EQ(starts, (std::vector<std::string>{"0@0.0", "5@0.3", "6@0.6", "7@0.9"}));
  EXPECT_DOUBLE_EQ(engine::AudioEngine::getInstance()->speed(), 2.0);
}

// The buttons of the panel step through the choices, show the one in force and store it.
TEST_F(Listening, TheChoicesStepShowAndAreStored) {
  RecitationControls& controls = panel().controls();
  auto label = [&](RecitationControls::Control c) { return controls.button(c)->getTitleText(); };
  auto stored = [](const char* key) { return engine::SettingsStore::getInstance()->getIntegerForKey(key, -99); };
  EXPECT_EQ(label(RecitationControls::kAyahTimes), "Ayat ×1");
  for (const char* shown : {"Ayat ×2", "Ayat ×3", "Ayat ×5", "Ayat ×10", "Ayat terus", "Ayat ×1"}) {
    tapAt(centreOf(controls.button(RecitationControls::kAyahTimes)));
    EXPECT_EQ(label(RecitationControls::kAyahTimes), shown);
  }
  EXPECT_EQ(stored("repeatmode"), 1);

  // The range: the quick choices, then from the selected ayah to the one selected next.
  scene->reading().setSelectedIndex(11);
  for (const char* shown : {"1–10", "101–110", "1–110", "12–…"}) {
    tapAt(centreOf(controls.button(RecitationControls::kRange)));
    EXPECT_EQ(label(RecitationControls::kRange), shown);
  }
  scene->reading().setSelectedIndex(4);
  tapAt(centreOf(controls.button(RecitationControls::kRange)));
  EXPECT_EQ(label(RecitationControls::kRange), "5–12");
  EXPECT_EQ(stored("repeatfrom"), 5);
  EXPECT_EQ(stored("repeatto"), 12);
  tapAt(centreOf(controls.button(RecitationControls::kRange)));
  EXPECT_EQ(label(RecitationControls::kRange), "Tanpa rentang");

  for (const char* shown : {"Jeda 1 dtk", "Jeda 2 dtk", "Jeda 3 dtk", "Jeda = ayat", "Tanpa jeda"}) {
    tapAt(centreOf(controls.button(RecitationControls::kPause)));
    EXPECT_EQ(label(RecitationControls::kPause), shown);
  }
  for (const char* shown : {"1.25×", "1.5×", "1.75×", "2×", "0.5×", "0.75×", "1×"}) {
    tapAt(centreOf(controls.button(RecitationControls::kSpeed)));
    EXPECT_EQ(label(RecitationControls::kSpeed), shown);
  }
  EXPECT_FLOAT_EQ(engine::SettingsStore::getInstance()->getFloatForKey("recitationspeed", 0), 1.0f);
}

// A range that plays is marked in the list; stopping takes the marks away.
TEST_F(Listening, ThePlayingRangeIsMarkedInTheList) {
  settings().repeatFrom = 1;
  settings().repeatTo = 2;
  press("Button_8");
  heard(2);
  EXPECT_TRUE(scene->reading().isMarked(0));
  EXPECT_TRUE(scene->reading().isMarked(1));
  EXPECT_FALSE(scene->reading().isMarked(2));
  press("Button_Stop");
  EXPECT_FALSE(scene->reading().isMarked(0));
}

// After the reader scrolls, the highlight goes on moving but the list stays where the reader put
// it, until the reader has left it alone for a few seconds or asks to follow again.
TEST_F(Listening, TheListWaitsForAReaderWhoScrolls) {
  settings().repeatMode = 1;
  scene->reading().setSelectedIndex(0);
  press("Button_8");
  heard(2);  // the formula, ayah 1
  EXPECT_EQ(listAt(), 0);
  scrollByHand();
  const int readerAt = listAt();
  ASSERT_GT(readerAt, 0);
  EXPECT_TRUE(scene->reading().followButton()->isVisible());
  const std::vector<std::string> next = heard(1, true);
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(listAt(), readerAt) << "not pulled back";
  EXPECT_EQ(scene->reading().selectedIndex() + 1, std::stoi(next[0])) << "the highlight moves on";

  key(KeyCode::F);  // back to the recited ayah
  EXPECT_EQ(listAt(), scene->reading().selectedIndex());
  EXPECT_FALSE(scene->reading().followButton()->isVisible());

  scrollByHand();
  EXPECT_NE(listAt(), scene->reading().selectedIndex());
  waitSeconds(5);  // the reader stops
  EXPECT_FALSE(scene->reading().followButton()->isVisible());
  heard(1, true);
  EXPECT_EQ(listAt(), scene->reading().selectedIndex()) << "following again";
}

// With the panel closed, the header shows the recitation: its ayah, and a button that pauses and
// plays on; a tap on the ayah opens the panel again.
TEST_F(Listening, TheHeaderShowsARecitationWhileThePanelIsClosed) {
  RecitationIndicator& indicator = panel().indicator();
  scene->reading().setSelectedIndex(6);
  press("Button_8");
  heard(2);
  EXPECT_FALSE(indicator.isShown()) << "the panel is up";
  tap("Panel_2/Image_4/Button_7");
  waitForAnimations();
  ASSERT_TRUE(indicator.isShown());
  EXPECT_EQ(indicator.ayahButton()->getTitleText(), "7");
  EXPECT_EQ(indicator.toggleButton()->getNormalFrameName(), "pause_2-01.png");

  tapAt(centreOf(indicator.toggleButton()));
  EXPECT_TRUE(panel().isPaused());
  EXPECT_TRUE(indicator.isShown()) << "paused, still shown";
  EXPECT_EQ(indicator.toggleButton()->getNormalFrameName(), "iconplay-01.png");
  tapAt(centreOf(indicator.toggleButton()));
  EXPECT_TRUE(panel().isPlaying());

  tapAt(centreOf(indicator.ayahButton()));
  waitForAnimations();
  EXPECT_EQ(scene->currentPage(), PageId::Recitation);
  EXPECT_FALSE(indicator.isShown());

  press("Button_Stop");
  tap("Panel_2/Image_4/Button_7");
  waitForAnimations();
  EXPECT_FALSE(indicator.isShown()) << "nothing plays";
}

// P plays and pauses on the reading page, Space still pages; the media keys work too.
TEST_F(Listening, KeysPlayPauseAndStepWithoutTakingThePagingKeys) {
  key(KeyCode::P);
  EXPECT_TRUE(panel().isPlaying());
  heard(2);
  key(KeyCode::P);
  EXPECT_TRUE(panel().isPaused());
  const int before = listAt();
  key(KeyCode::SPACE);
  waitSeconds(1);
  EXPECT_TRUE(panel().isPaused()) << "Space pages, it does not play";
  EXPECT_GT(listAt(), before);

  key(KeyCode::MEDIA_PLAY_PAUSE);
  EXPECT_TRUE(panel().isPlaying());
  key(KeyCode::MEDIA_NEXT);
  EXPECT_EQ(heard(1), std::vector<std::string>{"2@0.0"});
  key(KeyCode::MEDIA_PREVIOUS);
  EXPECT_EQ(heard(1), std::vector<std::string>{"1@0.0"});
  key(KeyCode::MEDIA_STOP);
  EXPECT_FALSE(panel().isPlaying());
  EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

// A choice changed while the recitation plays applies from the ayah playing on: it counts as the
// first of its repeats. The speed alone leaves the repeats' count as it was.
TEST_F(Listening, AChoiceChangedWhilePlayingAppliesAtOnce) {
  RecitationControls& controls = panel().controls();
  scene->reading().setSelectedIndex(19);
  press("Button_8");
  heard(2);                                                          // the formula, ayah 20
  tapAt(centreOf(controls.button(RecitationControls::kAyahTimes)));  // twice
  tapAt(centreOf(controls.button(RecitationControls::kSpeed)));      // 1.25x
  EXPECT_DOUBLE_EQ(engine::AudioEngine::getInstance()->speed(), 1.25);
  const std::vector<std::string> next = heard(3, true);
  ASSERT_EQ(next.size(), 3u);
  EXPECT_EQ(next[0].substr(0, 3), "20@");
  EXPECT_EQ(next[1].substr(0, 3), "21@");
  EXPECT_EQ(next[2].substr(0, 3), "21@");
}
