#include "state/global_variables.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/base/log.h"
#include "state/device_language.h"
#include "state/surah_table.h"
#include "state/translation_catalogue.h"

#ifndef QR_FEATURED_SURAH
#define QR_FEATURED_SURAH 18
#endif

namespace {

bool before(SurahAyah a, SurahAyah b) { return std::pair(a.surah, a.ayah) < std::pair(b.surah, b.ayah); }

// The juz a surah lies in, each with the surah's first ayah in it, derived from the juz starts.
void juzOfSurah(const SurahRow& row, std::vector<int>& juzList, std::vector<int>& startAyahs) {
  const auto starts = juzStarts();
  const SurahAyah first{row.number, 1};
  const SurahAyah last{row.number, row.ayahCount};
  for (size_t j = 0; j < starts.size(); ++j) {
    const SurahAyah next = j + 1 < starts.size() ? starts[j + 1] : SurahAyah{115, 1};
    if (before(last, starts[j]) || !before(first, next)) continue;
    juzList.push_back(int(j) + 1);
    startAyahs.push_back(starts[j].surah == row.number ? starts[j].ayah : 1);
  }
}

}  // namespace

GlobalVariables::GlobalVariables(engine::SettingsStore& store, LanguageSource deviceLanguage, i18n& strings,
                                 LanguageSource chosenLanguage)
    : store_(store), deviceLanguage_(std::move(deviceLanguage)), chosenLanguage_(std::move(chosenLanguage)) {
  uiBitmapFont = "res/mongol.fnt";
  translationTtfFont = "fonts/arial.ttf";
  latinBitmapFont = "fonts/arial.fnt";
  latinTransBitmapFont = "fonts/arialTrans.fnt";

  featuredSurah = QR_FEATURED_SURAH;

  for (const SurahRow& row : surahRows()) {
    std::vector<int> juzList, startAyahs;
    juzOfSurah(row, juzList, startAyahs);
    surahTable[row.number] =
        engine::RefPtr<SurahEntity>::adopt(new SurahEntity(row.number, row.isMadaniyah, row.revelationOrder, row.name,
                                                           row.ayahCount, std::move(juzList), std::move(startAyahs)));
  }
  for (const TranslationRow& row : translationRows()) {
    translationList.push_back(engine::RefPtr<TranslationEntity>::adopt(new TranslationEntity(row.id, row.name, false)));
  }
  featuredSurahEntity = getSurah(featuredSurah);
  assert(featuredSurahEntity && "the featured surah must be 1..114");

  loadSetting();

  uiStrings = &strings;
  loadUiStrings();
}

void GlobalVariables::loadUiStrings() {
  uiStrings->reset();
  uiStrings->setLanguage(uiLanguageCode());
  uiStrings->loadProperty("string");
}

void GlobalVariables::setInterfaceLanguage(int language) {
  if (language != 0 && language != 1) return;
  settings.uiLanguage = language;
  saveSetting();
  loadUiStrings();
}

std::string GlobalVariables::uiLanguageCode() const {
  switch (settings.uiLanguage) {
    case 0: return "ina";
    case 1: return "en";
    default: return "";
  }
}

void GlobalVariables::loadSetting() {
  const LanguageType device = deviceLanguage_();
  ReaderSettings defaults = defaultSettings();
  defaults.uiLanguage = device == LanguageType::INDONESIAN ? 0 : 1;
  engine::log("uiLanguage %d getCurrent %d", defaults.uiLanguage, int(device));
  settings = loadSettings(store_, defaults);
  saved_ = settings;
  languageStored_ = !store_.getStringForKey("language", "").empty();

  // A language chosen at the start (--lang) is the user's choice, kept as one made in the app.
  const LanguageType chosen = chosenLanguage_ ? chosenLanguage_() : LanguageType::OTHER;
  if (chosen != LanguageType::OTHER) {
    settings.uiLanguage = chosen == LanguageType::INDONESIAN ? 0 : 1;
    saveSetting();
  }
}

void GlobalVariables::saveSetting() {
  bool wrote = writeChangedSettings(store_, saved_, settings);
  if (!languageStored_) {
    writeSetting(store_, *findSettingField("language"), settings);
    languageStored_ = wrote = true;
  }
  saved_ = settings;
  if (wrote) store_.flush();
}

void GlobalVariables::showThemeForThisRun(Theme theme) {
  settings.theme = theme;
  saved_.theme = theme;  // so that no save writes it
}

TranslationEntity* GlobalVariables::getTranslation(int id) const {
  for (const auto& entry : translationList) {
    if (entry->id == id) return entry.get();
  }
  return nullptr;
}

SurahEntity* GlobalVariables::getSurah(int number) const {
  const auto found = surahTable.find(number);
  return found == surahTable.end() ? nullptr : found->second.get();
}

const std::string& GlobalVariables::transliterationFont() const {
  return settings.transliterationStyle == TransliterationStyle::Indonesian ? latinTransBitmapFont : latinBitmapFont;
}

bool GlobalVariables::isLatinTranslation() const {
  const int translation = settings.translation;
  return (translation >= 17 && translation <= 31) || (translation >= 33 && translation <= 36) || translation == 40 ||
         translation == 46 || translation == 73 || translation == 76;
}
