#include "state/global_variables.h"

#include <algorithm>
#include <cassert>
#include <cmath>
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

// A loaded zoom brought within the bounds of the settings panel; a value that is not a number
// takes the default. One log line when the stored value had to be changed.
float checkedZoom(const char* key, float stored, float low, float high, float fallback) {
  const float value = std::isnan(stored) ? fallback : std::clamp(stored, low, high);
  if (value != stored)
    engine::logWarn("settings: stored %s %g is outside %g..%g; using %g", key, stored, low, high, value);
  return value;
}

// A loaded choice that the app itself could not have stored takes the fallback, with a log line.
int checkedChoice(const char* key, int stored, bool valid, int fallback) {
  if (valid) return stored;
  engine::logWarn("settings: stored %s %d is not a value this app stores; using %d", key, stored, fallback);
  return fallback;
}

}  // namespace

namespace {
GlobalVariables* gInstance = nullptr;
}

GlobalVariables* GlobalVariables::getInstance() {
  if (!gInstance) {
    gInstance = new GlobalVariables(*engine::SettingsStore::getInstance(), currentDeviceLanguage, *i18n::getInstance(),
                                    chosenLanguage);
  }
  return gInstance;
}

void GlobalVariables::resetInstance() {
  delete gInstance;
  gInstance = nullptr;
}

GlobalVariables::GlobalVariables(engine::SettingsStore& store, LanguageSource deviceLanguage, i18n& strings,
                                 LanguageSource chosenLanguage)
    : store_(store), deviceLanguage_(std::move(deviceLanguage)), chosenLanguage_(std::move(chosenLanguage)) {
  uiLanguage = 0;
  uiBitmapFont = "res/mongol.fnt";
  translationTtfFont = "fonts/arial.ttf";
  latinBitmapFont = "fonts/arial.fnt";
  latinTransBitmapFont = "fonts/arialTrans.fnt";
  colorMadd246 = {0, 166, 81};
  colorMadd5 = {0, 174, 239};
  colorMadd6 = {255, 95, 190};
  colorIdgham = {255, 95, 150};
  colorIdghamBilaGhunnah = {237, 28, 36};
  colorIkhfa = {0, 186, 81};
  colorIqlab = {0, 174, 255};
  colorQalqalah = {46, 49, 146};
  colorMadd2 = {0, 0, 0};
  colorGhunnah = {255, 95, 150};

  tajweed = true;
  mushafType = 1;
  isTransliterationIna = true;
  translation = 27;
  showTranslation = true;
  showTransliteration = true;
  featuredSurah = QR_FEATURED_SURAH;
  repeatMode = 0;
  arabicZoom = 1.0f;
  latinZoom = 0.8f;

  tandaBacaTambahanIds = {58,  71,  72,  74,  75,  76,  77,  78,  79,  80, 102,
                          103, 106, 107, 121, 123, 124, 125, 215, 126, 127};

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
  uiStrings->setLanguage(uiLanguageCode());
  uiStrings->loadProperty("string");
}

std::string GlobalVariables::uiLanguageCode() const {
  switch (uiLanguage) {
    case 0: return "ina";
    case 1: return "en";
    default: return "";
  }
}

void GlobalVariables::loadSetting() {
  const LanguageType device = deviceLanguage_();
  uiLanguage = device == LanguageType::INDONESIAN ? 0 : 1;
  engine::log("uiLanguage %d getCurrent %d", uiLanguage, int(device));
  const int deviceDefault = uiLanguage;
  uiLanguage = std::max(0, store_.getIntegerForKey("language", uiLanguage));
  uiLanguage = checkedChoice("language", uiLanguage, uiLanguage <= 1, deviceDefault);

  madd2 = store_.getBoolForKey("madd2", false);
  madd246 = store_.getBoolForKey("madd246", true);
  madd5 = store_.getBoolForKey("madd5", true);
  madd6 = store_.getBoolForKey("madd6", true);
  idgham = store_.getBoolForKey("idgham", true);
  ikhfa = store_.getBoolForKey("ikhfa", true);
  iqlab = store_.getBoolForKey("iqlab", true);
  qalqalah = store_.getBoolForKey("qalqalah", true);
  ghunnah = store_.getBoolForKey("ghunnah", true);
  idghambilaghunnah = store_.getBoolForKey("idghambilaghunnah", true);

  tajweed = store_.getBoolForKey("tajweed", tajweed);
  arabicZoom = store_.getFloatForKey("arabiczoom", arabicZoom);
  latinZoom = store_.getFloatForKey("latinzoom", latinZoom);
  showTransliteration = store_.getBoolForKey("showtransliteration", showTransliteration);
  showTranslation = store_.getBoolForKey("showtranslation", showTranslation);
  translation = store_.getIntegerForKey("translation", translation);
  isTransliterationIna = store_.getBoolForKey("isTransliterationIna", isTransliterationIna);
  mushafType = store_.getIntegerForKey("mushaf_type", mushafType);
  repeatMode = store_.getIntegerForKey("repeatmode", repeatMode);

  arabicZoom = checkedZoom("arabiczoom", arabicZoom, kArabicZoomMin, kArabicZoomMax, 1.0f);
  latinZoom = checkedZoom("latinzoom", latinZoom, kLatinZoomMin, kLatinZoomMax, 0.8f);
  translation = checkedChoice("translation", translation, getTranslation(translation) != nullptr, 27);
  mushafType = checkedChoice("mushaf_type", mushafType, mushafType == 0 || mushafType == 1, 1);

  // A language chosen at the start (--lang) is the user's choice, kept as one made in the app.
  const LanguageType chosen = chosenLanguage_ ? chosenLanguage_() : LanguageType::OTHER;
  if (chosen != LanguageType::OTHER) {
    uiLanguage = chosen == LanguageType::INDONESIAN ? 0 : 1;
    saveSetting();
  }
}

void GlobalVariables::saveSetting() {
  store_.setIntegerForKey("language", uiLanguage);
  store_.setBoolForKey("madd2", madd2);
  store_.setBoolForKey("madd246", madd246);
  store_.setBoolForKey("madd5", madd5);
  store_.setBoolForKey("madd6", madd6);
  store_.setBoolForKey("idgham", idgham);
  store_.setBoolForKey("ikhfa", ikhfa);
  store_.setBoolForKey("iqlab", iqlab);
  store_.setBoolForKey("qalqalah", qalqalah);
  store_.setBoolForKey("ghunnah", ghunnah);
  store_.setBoolForKey("idghambilaghunnah", idghambilaghunnah);
  store_.setBoolForKey("tajweed", tajweed);
  store_.setFloatForKey("arabiczoom", arabicZoom);
  store_.setFloatForKey("latinzoom", latinZoom);
  store_.setBoolForKey("showtransliteration", showTransliteration);
  store_.setBoolForKey("showtranslation", showTranslation);
  store_.setIntegerForKey("translation", translation);
  store_.setBoolForKey("isTransliterationIna", isTransliterationIna);
  store_.setIntegerForKey("mushaf_type", mushafType);
  store_.setIntegerForKey("repeatmode", repeatMode);
  store_.flush();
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

bool GlobalVariables::isLatinTransLation() const {
  return (translation >= 17 && translation <= 31) || (translation >= 33 && translation <= 36) || translation == 40 ||
         translation == 46 || translation == 73 || translation == 76;
}
