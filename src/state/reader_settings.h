#pragma once
// The reader's stored settings as one value, and the one table that says how each is stored: its
// key, its member, its default and the values the app itself stores. Loading, the checks of
// stored values, saving and the tests all follow the table, so a new setting is a member here and
// a row in kSettingFields (reader_settings.cpp).
#include <span>
#include <string_view>
#include <variant>

#include "state/theme_colors.h"

namespace engine {
class SettingsStore;
}

// Which transliteration the reading list shows. The numbers are the stored values: earlier
// versions stored a bool under the same key, and true (1) is the Indonesian one.
enum class TransliterationStyle { English = 0, Indonesian = 1 };

// The members start at zero; a start's values come from the table (defaultSettings, loadSettings).
struct ReaderSettings {
  int uiLanguage = 0;  // 0 Indonesian, 1 English
  // One switch per tajweed rule: a rule's colour is used only while its switch is on.
  bool madd2 = false, madd246 = false, madd5 = false, madd6 = false, idgham = false, ikhfa = false, iqlab = false,
       qalqalah = false, ghunnah = false, idghambilaghunnah = false;
  bool tajweed = false;
  float arabicZoom = 0;
  float latinZoom = 0;
  bool showTransliteration = false;
  bool showTranslation = false;
  int translation = 0;  // catalogue id
  TransliterationStyle transliterationStyle = TransliterationStyle::Indonesian;
  int mushafType = 0;  // 1: "chapsInaNew/" glyph set, anything else: "chapsEnNew/"
  // The recitation's repeats: each ayah repeatMode times in a row (0 or 1 once, -1 without end),
  // the ayahs repeatFrom..repeatTo (0: no range) repeatRounds times (-1 without end), with a
  // pause of repeatPause between repeats (0 none, 1..3 seconds, 4 as long as the ayah); and its
  // speed, pitch kept.
  int repeatMode = 0;
  int repeatFrom = 0, repeatTo = 0;
  int repeatRounds = 0;
  int repeatPause = 0;
  float recitationSpeed = 0;
  Theme theme = Theme::Day;  // the page and the interface by day or by night

  bool operator==(const ReaderSettings&) const = default;
};

// One stored setting. Numbers outside low..high are values the app could not have stored: a zoom
// is brought within them, any other setting takes its default, each with a log line; `accepts`,
// where given, replaces the bounds of an integer.
struct SettingField {
  using Member = std::variant<bool ReaderSettings::*, int ReaderSettings::*, float ReaderSettings::*,
                              TransliterationStyle ReaderSettings::*, Theme ReaderSettings::*>;
  const char* key;
  Member member;
  double fallback;  // the default when the key is absent or its value is not one the app stores
  double low = 0, high = 1;
  bool (*accepts)(int) = nullptr;
  // A value under `low` reads as `low` without a line (a negative language is Indonesian).
  bool quietlyAtLeastLow = false;
};

// Every stored setting, in the order they are read and written.
std::span<const SettingField> settingFields();

// The field stored under `key`, or null.
const SettingField* findSettingField(std::string_view key);

// The settings of a fresh start: every field at its default.
ReaderSettings defaultSettings();

// Reads every field from `store` over `defaults` (whose fields are the defaults when a key is
// absent); a stored value the app could not have written is corrected with one log line.
ReaderSettings loadSettings(engine::SettingsStore& store, const ReaderSettings& defaults);

// Writes the fields in which `now` differs from `before`; true when it wrote any. Flushing is
// the caller's.
bool writeChangedSettings(engine::SettingsStore& store, const ReaderSettings& before, const ReaderSettings& now);
// Writes one field's value.
void writeSetting(engine::SettingsStore& store, const SettingField& field, const ReaderSettings& settings);

// Whether the field holds the same value in both.
bool sameSetting(const SettingField& field, const ReaderSettings& a, const ReaderSettings& b);
