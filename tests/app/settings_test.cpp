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
    globals = &app().globals;
    openSettings();
  }
  std::string zoomText(const char* path) { return dynamic_cast<engine::ui::TextBMFont*>(node(path))->getString(); }
  GlobalVariables* globals = nullptr;
};

TEST_F(Settings, SwitchesAreSavedAtOnceAndRestoredOnTheNextStart) {
  tap("Panel_2/Image_2/Button_2");
  tap("Panel_2/Image_2_1/Button_2");
  tap("Panel_2/Image_2_1_0/Button_2_0");
  EXPECT_FALSE(globals->settings.tajweed);
  EXPECT_FALSE(globals->settings.showTransliteration);
  EXPECT_FALSE(globals->settings.showTranslation);
  EXPECT_EQ(button("Panel_2/Image_2/Button_2")->getNormalFrameName(), "buttonOff.png");

  engine::SettingsStore store(settingsPath());
  i18n strings;
  auto restored = nextStart(store, strings);
  EXPECT_FALSE(restored->settings.tajweed);
  EXPECT_FALSE(restored->settings.showTransliteration);
  EXPECT_FALSE(restored->settings.showTranslation);
}

TEST_F(Settings, ChoicesRegenerateTheSurahAndAreRestored) {
  tap("Panel_2/Image_2_1/Button_15_0_0");
  tap("Panel_2/Image_2_1_0_0/Button_15_0");
  EXPECT_EQ(globals->settings.transliterationStyle, TransliterationStyle::English);
  EXPECT_EQ(globals->settings.mushafType, 0);
  EXPECT_EQ(button("Panel_2/Image_2_1/Button_15_0_0")->getNormalFrameName(), "button2.png");
  EXPECT_EQ(button("Panel_2/Image_2_1/Button_15_1")->getNormalFrameName(), "button3.png");
  EXPECT_EQ(static_cast<int>(scene->reading().ayats().size()), globals->featuredSurahEntity->ayahCount);

  engine::SettingsStore store(settingsPath());
  i18n strings;
  auto restored = nextStart(store, strings);
  EXPECT_EQ(restored->settings.transliterationStyle, TransliterationStyle::English);
  EXPECT_EQ(restored->settings.mushafType, 0);

  // Reopening the panel shows the stored choice.
  back();
  waitForAnimations();
  tap("Panel_2/Image_4/Button_6");
  waitForAnimations();
  EXPECT_EQ(button("Panel_2/Image_2_1/Button_15_0_0")->getNormalFrameName(), "button2.png");
  EXPECT_EQ(button("Panel_2/Image_2_1_0_0/Button_15_0")->getNormalFrameName(), "button2.png");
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

// Each zoom, pressed past either bound: the label shows the bound and the store holds it.
struct ZoomCase {
  const char* name;
  const char* plus;
  const char* minus;
  const char* label;
  const char* key;
  float high;
  const char* highText;
  float low;
  const char* lowText;
};

void PrintTo(const ZoomCase& c, std::ostream* out) { *out << c.name; }

// clang-format off
const ZoomCase kZoomCases[] = {
    {"arabic", "Panel_2/Image_Arabic/Button_Plus", "Panel_2/Image_Arabic/Button_Min",
     "Panel_2/Image_Arabic/BitmapSetting_0_0", "arabiczoom", 2.0f, "27", 0.3f, "10"},
    {"latin", "Panel_2/Image_Latin/Button_Plus_0", "Panel_2/Image_Latin/Button_Min_0",
     "Panel_2/Image_Latin/BitmapSetting_0_0", "latinzoom", 1.5f, "22", 0.5f, "12"},
};
// clang-format on

class ZoomBounds : public Settings, public ::testing::WithParamInterface<ZoomCase> {
 protected:
  float storedZoom(const char* key) {
    engine::SettingsStore store(settingsPath());
    return store.getFloatForKey(key, -1);
  }
};

TEST_P(ZoomBounds, StopsAtEitherBoundShownAndStored) {
  const ZoomCase& c = GetParam();
  // From the default, more presses than the steps to either bound.
  for (int press = 0; press < 20; ++press) tap(c.plus);
  EXPECT_EQ(zoomText(c.label), c.highText);
  EXPECT_FLOAT_EQ(storedZoom(c.key), c.high);
  for (int press = 0; press < 25; ++press) tap(c.minus);
  EXPECT_EQ(zoomText(c.label), c.lowText);
  EXPECT_FLOAT_EQ(storedZoom(c.key), c.low);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomBounds, ::testing::ValuesIn(kZoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Settings, ArabicZoomLaysTheVisibleAyahsOutAgainInPlace) {
  const int first = firstVisibleIndex();
  const float firstTop = scene->reading().getList()->getActiveItems().front()->getPositionY();
  const float before = scene->reading().getList()->getActiveItems().front()->getHeight();
  tap("Panel_2/Image_Arabic/Button_Plus");
  const auto& items = scene->reading().getList()->getActiveItems();
  EXPECT_EQ(items.front()->index, first);
  EXPECT_EQ(items.front()->getPositionY(), firstTop);
  EXPECT_GT(items.front()->getHeight(), before);
}
