#include "app/settings_panel.h"

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "app/layout_nodes.h"
#include "app/reading_page.h"
#include "app/translation_names.h"
#include "state/global_variables.h"
#include "state/translation_label.h"

using namespace engine;

namespace {

// A zoom one step up or down (stepped in double precision, stored in single), held within the
// bounds of its stored setting.
float steppedZoom(const char* key, float z, double step) {
  const SettingField& field = *findSettingField(key);
  const auto stepped = static_cast<float>(static_cast<double>(z) + step);
  return std::clamp(stepped, static_cast<float>(field.low), static_cast<float>(field.high));
}

std::string zoomLabel(float z) { return std::to_string(std::lround(static_cast<double>(z) * 10 + 7)); }

void showSwitch(ui::Button* button, bool on) { button->loadTextureNormal(on ? "buttonOn.png" : "buttonOff.png"); }

void showChoice(ui::Button* chosen, ui::Button* other) {
  chosen->loadTextureNormal("button2.png");
  other->loadTextureNormal("button3.png");
}

constexpr double kZoomStep = 0.1;

}  // namespace

SettingsPanel::SettingsPanel(PageHost& host, const AppContext& app, LayoutNodes& nodes, ReadingPage& reading)
    : host_(host), app_(app), reading_(reading) {
  ReaderSettings& s = app_.globals.settings;
  nodes.button("Panel_2/Image_Header_Setting/Button_18", [this] { host_.play(Animation::SettingsToReading); });
  tajweed_ = nodes.button("Panel_2/Image_2/Button_2", [this, &s] {
    toggle(s.tajweed, tajweed_);  // the ayahs on screen take the new colouring at once
  });
  nodes.button("Panel_2/Image_Arabic/Button_Min", [this] { stepArabicZoom(-kZoomStep); });
  nodes.button("Panel_2/Image_Arabic/Button_Plus", [this] { stepArabicZoom(kZoomStep); });
  arabicZoom_ = nodes.find<ui::TextBMFont>("Panel_2/Image_Arabic/BitmapSetting_0_0");
  nodes.button("Panel_2/Image_Latin/Button_Min_0", [this] { stepLatinZoom(-kZoomStep); });
  nodes.button("Panel_2/Image_Latin/Button_Plus_0", [this] { stepLatinZoom(kZoomStep); });
  latinZoom_ = nodes.find<ui::TextBMFont>("Panel_2/Image_Latin/BitmapSetting_0_0");
  transliteration_ =
      nodes.button("Panel_2/Image_2_1/Button_2", [this, &s] { toggle(s.showTransliteration, transliteration_); });
  transliterationIna_ = nodes.button("Panel_2/Image_2_1/Button_15_1", [this, &s] {
    choose(s.transliterationStyle, TransliterationStyle::Indonesian, transliterationIna_, transliterationEnglish_);
  });
  transliterationEnglish_ = nodes.button("Panel_2/Image_2_1/Button_15_0_0", [this, &s] {
    choose(s.transliterationStyle, TransliterationStyle::English, transliterationEnglish_, transliterationIna_);
  });
  translation_ =
      nodes.button("Panel_2/Image_2_1_0/Button_2_0", [this, &s] { toggle(s.showTranslation, translation_); });
  nodes.button("Panel_2/Image_2_1_0/Button_15", [this] { host_.play(Animation::SettingsToTranslations); });
  translationName_ = nodes.find<ui::TextBMFont>("Panel_2/Image_2_1_0/Button_15/BitmapSetting_0_0");
  glyphSet1_ =
      nodes.button("Panel_2/Image_2_1_0_0/Button_15", [this, &s] { choose(s.mushafType, 1, glyphSet1_, glyphSet0_); });
  glyphSet0_ = nodes.button("Panel_2/Image_2_1_0_0/Button_15_0",
                            [this, &s] { choose(s.mushafType, 0, glyphSet0_, glyphSet1_); });
  languageIna_ = nodes.button("Panel_2/Image_Language/Button_Language_Ina", [this] { host_.useLanguage(0); });
  languageEnglish_ = nodes.button("Panel_2/Image_Language/Button_Language_En", [this] { host_.useLanguage(1); });
  nightTheme_ = nodes.button("Panel_2/Image_Theme/Button_Theme", [this, &s] {
    host_.useTheme(s.theme == Theme::Night ? Theme::Day : Theme::Night);  // saves the settings
    showSwitch(nightTheme_, s.theme == Theme::Night);
  });
}

void SettingsPanel::languageChanged() { showSettings(); }

void SettingsPanel::backPressed() { host_.play(Animation::SettingsToReading); }

void SettingsPanel::animationStarts(Animation animation) {
  if (animation == Animation::ReadingToSettings) showSettings();
}

void SettingsPanel::showTranslationName(const std::string& name) { translationName_->setString(name); }

void SettingsPanel::showSettings() {
  const GlobalVariables& g = app_.globals;
  const ReaderSettings& s = g.settings;
  showSwitch(tajweed_, s.tajweed);
  showSwitch(transliteration_, s.showTransliteration);
  showSwitch(translation_, s.showTranslation);
  showSwitch(nightTheme_, s.theme == Theme::Night);
  if (const TranslationEntity* entry = g.getTranslation(s.translation)) {
    showTranslationName(shortenedTranslationName(translationLabel(entry->name, app_.strings)));
  }
  if (s.mushafType == 0) {
    showChoice(glyphSet0_, glyphSet1_);
  } else {
    showChoice(glyphSet1_, glyphSet0_);
  }
  if (s.uiLanguage == 0) {
    showChoice(languageIna_, languageEnglish_);
  } else {
    showChoice(languageEnglish_, languageIna_);
  }
  if (s.transliterationStyle == TransliterationStyle::Indonesian) {
    showChoice(transliterationIna_, transliterationEnglish_);
  } else {
    showChoice(transliterationEnglish_, transliterationIna_);
  }
  showZoomLabels();
}

void SettingsPanel::showZoomLabels() {
  arabicZoom_->setString(zoomLabel(app_.globals.settings.arabicZoom));
  latinZoom_->setString(zoomLabel(app_.globals.settings.latinZoom));
}

void SettingsPanel::toggle(bool& setting, ui::Button* button) {
  setting = !setting;
  showSwitch(button, setting);
  reading_.invalidateList();
  app_.globals.saveSetting();
}

void SettingsPanel::stepArabicZoom(double step) {
  float& zoom = app_.globals.settings.arabicZoom;
  zoom = steppedZoom("arabiczoom", zoom, step);
  showZoomLabels();
  reading_.layOutAyahsAgain();  // saves the settings
}

void SettingsPanel::stepLatinZoom(double step) {
  float& zoom = app_.globals.settings.latinZoom;
  zoom = steppedZoom("latinzoom", zoom, step);
  reading_.invalidateList();
  showZoomLabels();
  app_.globals.saveSetting();
}

template <class T>
void SettingsPanel::choose(T& setting, T value, ui::Button* chosen, ui::Button* other) {
  if (setting == value) return;  // nothing changes, not even a save
  setting = value;
  reading_.generateSurahAgain();  // saves the settings
  showChoice(chosen, other);
}
