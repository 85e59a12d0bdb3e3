#pragma once
// The reader's one global state: settings and their persistence, the featured surah, fonts,
// the theme's colours, the surah table, the translation catalogue and the link to the UI strings.
//
// The app's context makes the app's one instance over the writable directory's settings store and
// the device language; tests make their own, against a store and a language source of their
// choosing.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "engine/platform/settings_store.h"
#include "state/device_language.h"
#include "state/i18n.h"
#include "state/reader_settings.h"
#include "state/surah_entity.h"
#include "state/theme_colors.h"
#include "state/translation_entity.h"

class GlobalVariables {
 public:
  using LanguageSource = std::function<LanguageType()>;

  // Builds a complete instance: defaults, tables, loadSetting() from `store`, then the UI strings
  // of the chosen language into `strings`. `store` and `strings` must outlive the instance.
  // `chosenLanguage` is the user's explicit choice for this start (OTHER or none: no choice).
  GlobalVariables(engine::SettingsStore& store, LanguageSource deviceLanguage, i18n& strings,
                  LanguageSource chosenLanguage = {});
  GlobalVariables(const GlobalVariables&) = delete;
  GlobalVariables& operator=(const GlobalVariables&) = delete;
  virtual ~GlobalVariables() = default;

  // Writes the settings that changed since they were loaded or last saved, then flushes the store
  // once. The first save also writes the interface language, which from then on no longer
  // follows the device.
  void saveSetting();
  // Reads every setting of the table (state/reader_settings.h); the interface language follows
  // the device until it is saved, and a language chosen for this start wins over both and is
  // saved at once. A value that the app itself could not have stored (a zoom out of its bounds, a
  // language, translation or glyph set it does not have) is brought back to one it can, with a
  // log line.
  void loadSetting();
  // Shows `theme` for this run only: the stored choice stays as it is until the reader changes
  // the theme (for a theme whose art this run cannot load).
  void showThemeForThisRun(Theme theme);

  // The bitmap font of the transliteration line in the chosen style.
  const std::string& transliterationFont() const;
  // The catalogue entry with this id, or null.
  TranslationEntity* getTranslation(int id) const;
  // The surah table's row, or null for a number outside 1..114.
  SurahEntity* getSurah(int number) const;
  // True for the translations written in Latin letters (drawn with the bitmap font).
  bool isLatinTranslation() const;
  // "ina" for uiLanguage 0, "en" for 1, empty for any other value.
  std::string uiLanguageCode() const;
  // Makes `language` (0 Indonesian, 1 English) the interface language: stored, and its UI
  // strings loaded in place of the others.
  void setInterfaceLanguage(int language);
  // The colours of the theme in use, tajweed colours included: the one place pages, dialogs and
  // views take their colours from.
  const ThemeColors& colors() const { return themeColors(settings.theme); }

  i18n* uiStrings = nullptr;
  std::string uiBitmapFont;
  int featuredSurah = 0;
  SurahEntity* featuredSurahEntity = nullptr;  // borrowed from surahTable
  std::string translationTtfFont;
  std::string latinBitmapFont;
  std::string latinTransBitmapFont;

  // The user's settings; a change is kept by saveSetting().
  ReaderSettings settings;

  std::map<int, engine::RefPtr<SurahEntity>> surahTable;           // keyed by surah number
  std::vector<engine::RefPtr<TranslationEntity>> translationList;  // in catalogue order

 private:
  void loadUiStrings();

  engine::SettingsStore& store_;
  ReaderSettings saved_;         // as the store holds them
  bool languageStored_ = false;  // whether the store holds the interface language
  LanguageSource deviceLanguage_;
  LanguageSource chosenLanguage_;
};
