#pragma once
// The reader's one global state: settings and their persistence, the featured surah, fonts,
// tajweed colours, the surah table, the translation catalogue and the link to the UI strings.
//
// The app reaches it through getInstance(), which uses the writable directory's settings store
// and the device language. Tests build their own instance with the public constructor, against a
// store and a language source of their choosing, without touching the process-wide one.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "engine/platform/settings_store.h"
#include "state/device_language.h"
#include "state/i18n.h"
#include "state/surah_entity.h"
#include "state/translation_entity.h"

class GlobalVariables {
 public:
  using LanguageSource = std::function<LanguageType()>;

  // The process-wide instance, built on the first call; never destroyed.
  static GlobalVariables* getInstance();
  // Drops the process-wide instance; the next getInstance() builds a fresh one (tests start
  // every case from scratch with it).
  static void resetInstance();

  // Builds a complete instance: defaults, tables, loadSetting() from `store`, then the UI strings
  // of the chosen language into `strings`. `store` and `strings` must outlive the instance.
  // `chosenLanguage` is the user's explicit choice for this start (OTHER or none: no choice).
  GlobalVariables(engine::SettingsStore& store, LanguageSource deviceLanguage, i18n& strings,
                  LanguageSource chosenLanguage = {});
  GlobalVariables(const GlobalVariables&) = delete;
  GlobalVariables& operator=(const GlobalVariables&) = delete;
  virtual ~GlobalVariables() = default;

  // Writes all twenty settings, then flushes the store once.
  void saveSetting();
  // Reads all twenty settings; the interface language follows the device until it is saved, and
  // a language chosen for this start wins over both and is saved at once. A value
  // that the app itself could not have stored (a zoom out of its bounds, a language, translation
  // or glyph set it does not have) is brought back to one it can, with a log line.
  void loadSetting();

  // The zoom bounds of the settings panel's steps.
  static constexpr float kArabicZoomMin = 0.3f, kArabicZoomMax = 2.0f;
  static constexpr float kLatinZoomMin = 0.5f, kLatinZoomMax = 1.5f;
  // The catalogue entry with this id, or null.
  TranslationEntity* getTranslation(int id) const;
  // The surah table's row, or null for a number outside 1..114.
  SurahEntity* getSurah(int number) const;
  // True for the translations written in Latin letters (drawn with the bitmap font).
  bool isLatinTransLation() const;
  // "ina" for uiLanguage 0, "en" for 1, empty for any other value.
  std::string uiLanguageCode() const;

  i18n* uiStrings = nullptr;
  std::string uiBitmapFont;
  int featuredSurah = 0;
  SurahEntity* featuredSurahEntity = nullptr;  // borrowed from surahTable
  std::string translationTtfFont;
  std::string latinBitmapFont;
  std::string latinTransBitmapFont;

  engine::Color3B colorQalqalah, colorMadd6, colorMadd2, colorIdgham, colorIqlab, colorIkhfa, colorMadd5, colorMadd246,
      colorGhunnah, colorIdghamBilaGhunnah;
  // One switch per tajweed rule, set by loadSetting().
  bool qalqalah = false, madd6 = false, madd2 = false, idgham = false, iqlab = false, ikhfa = false, madd5 = false,
       madd246 = false, ghunnah = false, idghambilaghunnah = false;

  // Glyph ids of the additional reading marks, which widen the gap after their letter.
  std::vector<int> tandaBacaTambahanIds;

  int translation = 27;
  bool isTransliterationIna = true;
  bool showTransliteration = true;
  bool showTranslation = true;
  bool tajweed = true;
  int mushafType = 1;  // 1: "chapsInaNew/" glyph set, anything else: "chapsEnNew/"
  int repeatMode = 0;
  float arabicZoom = 1.0f;
  float latinZoom = 0.8f;

  std::map<int, engine::RefPtr<SurahEntity>> surahTable;           // keyed by surah number
  std::vector<engine::RefPtr<TranslationEntity>> translationList;  // in catalogue order
  int uiLanguage = 0;                                              // 0 Indonesian, 1 English

 private:
  engine::SettingsStore& store_;
  LanguageSource deviceLanguage_;
  LanguageSource chosenLanguage_;
};
