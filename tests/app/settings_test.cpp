// The settings panel: every change is applied and saved at once, and survives a restart.
#include <memory>

#include "app_fixture.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "state/global_variables.h"

namespace {

// The settings as the next start of the app would read them from the store on disk.
std::unique_ptr<GlobalVariables> nextStart(engine::SettingsStore& store, i18n& strings) {
  return std::make_unique<GlobalVariables>(
      store, [] { return LanguageType::ENGLISH; }, strings);
}

std::string settingsPath() { return engine::FileUtils::getInstance()->getWritablePath() + "settings.db"; }

}  // namespace

class Settings : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    globals = GlobalVariables::getInstance();
    openSettings();
  }
  std::string zoomText(const char* path) { return dynamic_cast<engine::ui::TextBMFont*>(node(path))->getString(); }
  GlobalVariables* globals = nullptr;
};

TEST_F(Settings, SwitchesAreSavedAtOnceAndRestoredOnTheNextStart) {
  tap("Panel_2/Image_2/Button_2");
  tap("Panel_2/Image_2_1/Button_2");
  tap("Panel_2/Image_2_1_0/Button_2_0");
  EXPECT_FALSE(globals->tajweed);
  EXPECT_FALSE(globals->showTransliteration);
  EXPECT_FALSE(globals->showTranslation);
  EXPECT_EQ(scene->nodes.tajweedSwitch->getNormalFrameName(), "buttonOff.png");

  engine::SettingsStore store(settingsPath());
  i18n strings;
  auto restored = nextStart(store, strings);
  EXPECT_FALSE(restored->tajweed);
  EXPECT_FALSE(restored->showTransliteration);
  EXPECT_FALSE(restored->showTranslation);
}

TEST_F(Settings, ChoicesRegenerateTheSurahAndAreRestored) {
  tap("Panel_2/Image_2_1/Button_15_0_0");
  tap("Panel_2/Image_2_1_0_0/Button_15_0");
  EXPECT_FALSE(globals->isTransliterationIna);
  EXPECT_EQ(globals->mushafType, 0);
  EXPECT_EQ(scene->nodes.transliterationOther->getNormalFrameName(), "button2.png");
  EXPECT_EQ(scene->nodes.transliterationIna->getNormalFrameName(), "button3.png");
  EXPECT_EQ(static_cast<int>(scene->ayats.size()), globals->featuredSurahEntity->ayahCount);

  engine::SettingsStore store(settingsPath());
  i18n strings;
  auto restored = nextStart(store, strings);
  EXPECT_FALSE(restored->isTransliterationIna);
  EXPECT_EQ(restored->mushafType, 0);

  // Reopening the panel shows the stored choice.
  back();
  waitForAnimations();
  tap("Panel_2/Image_4/Button_6");
  waitForAnimations();
  EXPECT_EQ(scene->nodes.transliterationOther->getNormalFrameName(), "button2.png");
  EXPECT_EQ(scene->nodes.mushafType0->getNormalFrameName(), "button2.png");
}

TEST_F(Settings, PressingTheCurrentChoiceChangesNothingNotEvenASave) {
  // A value written behind the app's back survives only if the app does not save.
  {
    engine::SettingsStore other(settingsPath());
    other.setIntegerForKey("repeatmode", 7);
    ASSERT_TRUE(other.flush());
  }
  tap("Panel_2/Image_2_1/Button_15_1");    // already the Indonesian transliteration
  tap("Panel_2/Image_2_1_0_0/Button_15");  // already glyph set 1
  engine::SettingsStore check(settingsPath());
  EXPECT_EQ(check.getIntegerForKey("repeatmode", 0), 7);
}

TEST_F(Settings, ArabicZoomStopsAtItsBounds) {
  globals->arabicZoom = 1.9f;
  for (int press = 0; press < 3; ++press) {
    tap("Panel_2/Image_Arabic/Button_Plus");
    EXPECT_EQ(zoomText("Panel_2/Image_Arabic/BitmapSetting_0_0"), "27");
  }
  EXPECT_EQ(globals->arabicZoom, 2.0f);

  globals->arabicZoom = 1.0f;
  for (const char* expected : {"16", "15", "14", "13", "12", "11", "10", "10"}) {
    tap("Panel_2/Image_Arabic/Button_Min");
    EXPECT_EQ(zoomText("Panel_2/Image_Arabic/BitmapSetting_0_0"), expected);
  }
  EXPECT_EQ(globals->arabicZoom, 0.3f);

  engine::SettingsStore store(settingsPath());
  EXPECT_FLOAT_EQ(store.getFloatForKey("arabiczoom", 0), 0.3f);
}

TEST_F(Settings, LatinZoomStopsAtItsBounds) {
  for (int press = 0; press < 10; ++press) tap("Panel_2/Image_Latin/Button_Plus_0");
  EXPECT_EQ(globals->latinZoom, 1.5f);
  EXPECT_EQ(zoomText("Panel_2/Image_Latin/BitmapSetting_0_0"), "22");
  for (int press = 0; press < 15; ++press) tap("Panel_2/Image_Latin/Button_Min_0");
  EXPECT_EQ(globals->latinZoom, 0.5f);
  EXPECT_EQ(zoomText("Panel_2/Image_Latin/BitmapSetting_0_0"), "12");
}

TEST_F(Settings, ArabicZoomLaysTheVisibleAyahsOutAgainInPlace) {
  const int first = firstVisibleIndex();
  const float firstTop = scene->quranListView->getActiveItems().front()->getPositionY();
  const float before = scene->quranListView->getActiveItems().front()->getHeight();
  tap("Panel_2/Image_Arabic/Button_Plus");
  const auto& items = scene->quranListView->getActiveItems();
  EXPECT_EQ(items.front()->index, first);
  EXPECT_EQ(items.front()->getPositionY(), firstTop);
  EXPECT_GT(items.front()->getHeight(), before);
}
