#include "state/reader_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/base/log.h"
#include "engine/platform/settings_store.h"
#include "state/translation_catalogue.h"

namespace {

bool inCatalogue(int id) {
  const auto rows = translationRows();
  return std::any_of(rows.begin(), rows.end(), [id](const TranslationRow& row) { return row.id == id; });
}

using R = ReaderSettings;
constexpr double kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();
constexpr double kMostAyahs = 286;  // of any surah

// clang-format off
const SettingField kSettingFields[] = {
    // key                   member                     default  low   high
    {"language",             &R::uiLanguage,            0,       0,    1, nullptr, true},
    {"madd2",                &R::madd2,                 false},
    {"madd246",              &R::madd246,               true},
    {"madd5",                &R::madd5,                 true},
    {"madd6",                &R::madd6,                 true},
    {"idgham",               &R::idgham,                true},
    {"ikhfa",                &R::ikhfa,                 true},
    {"iqlab",                &R::iqlab,                 true},
    {"qalqalah",             &R::qalqalah,              true},
    {"ghunnah",              &R::ghunnah,               true},
    {"idghambilaghunnah",    &R::idghambilaghunnah,     true},
    {"tajweed",              &R::tajweed,               true},
    {"arabiczoom",           &R::arabicZoom,            1.0f,    0.3f, 2.0f},
    {"latinzoom",            &R::latinZoom,             0.8f,    0.5f, 1.5f},
    {"showtransliteration",  &R::showTransliteration,   true},
    {"showtranslation",      &R::showTranslation,       true},
    {"translation",          &R::translation,           27,      0,    0, inCatalogue},
    {"isTransliterationIna", &R::transliterationStyle,  int(TransliterationStyle::Indonesian), 0, 1},
    {"mushaf_type",          &R::mushafType,            1,       0,    1},
    {"repeatmode",           &R::repeatMode,            0,       kIntMin, kIntMax},
    {"repeatfrom",           &R::repeatFrom,            0,       0,    kMostAyahs},
    {"repeatto",             &R::repeatTo,              0,       0,    kMostAyahs},
    {"repeatrounds",         &R::repeatRounds,          1,       -1,   10},
    {"repeatpause",          &R::repeatPause,           0,       0,    4},
    {"recitationspeed",      &R::recitationSpeed,       1.0f,    0.5f, 2.0f},
    {"theme",                &R::theme,                 int(Theme::Day), 0, 1},
};
// clang-format on

template <class T>
T fallbackOf(const SettingField& field) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(static_cast<int>(field.fallback));
  } else {
    return static_cast<T>(field.fallback);
  }
}

float loadBoundedFloat(engine::SettingsStore& store, const SettingField& field, float current) {
  const float stored = store.getFloatForKey(field.key, current);
  const auto low = static_cast<float>(field.low), high = static_cast<float>(field.high);
  const float value = std::isnan(stored) ? fallbackOf<float>(field) : std::clamp(stored, low, high);
  if (value != stored) {
    engine::logWarn("settings: stored %s %g is outside %g..%g; using %g", field.key, stored, low, high, value);
  }
  return value;
}

int loadInteger(engine::SettingsStore& store, const SettingField& field, int current) {
  int stored = store.getIntegerForKey(field.key, current);
  if (field.quietlyAtLeastLow) stored = std::max(stored, static_cast<int>(field.low));
  const bool valid = field.accepts ? field.accepts(stored) : stored >= field.low && stored <= field.high;
  if (valid) return stored;
  engine::logWarn("settings: stored %s %d is not a value this app stores; using %d", field.key, stored, current);
  return current;
}

}  // namespace

std::span<const SettingField> settingFields() { return kSettingFields; }

const SettingField* findSettingField(std::string_view key) {
  for (const SettingField& field : kSettingFields) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

ReaderSettings defaultSettings() {
  ReaderSettings settings;
  for (const SettingField& field : kSettingFields) {
    std::visit(
        [&](auto member) { settings.*member = fallbackOf<std::remove_reference_t<decltype(settings.*member)>>(field); },
        field.member);
  }
  return settings;
}

ReaderSettings loadSettings(engine::SettingsStore& store, const ReaderSettings& defaults) {
  ReaderSettings settings = defaults;
  for (const SettingField& field : kSettingFields) {
    std::visit(
        [&](auto member) {
          auto& value = settings.*member;
          using T = std::remove_reference_t<decltype(value)>;
          if constexpr (std::is_same_v<T, bool>) {
            value = store.getBoolForKey(field.key, value);
          } else if constexpr (std::is_same_v<T, float>) {
            value = loadBoundedFloat(store, field, value);
          } else if constexpr (std::is_same_v<T, int>) {
            value = loadInteger(store, field, value);
          } else {
            // Stored as a number; a stored bool of an earlier version reads as 1 or 0.
            const int current = static_cast<int>(value);
            const int asBool = store.getBoolForKey(field.key, current != 0) ? 1 : 0;
            const int stored = store.getIntegerForKey(field.key, asBool);
            const bool valid = stored >= field.low && stored <= field.high;
            if (!valid) {
              engine::logWarn("settings: stored %s %d is not a value this app stores; using %d", field.key, stored,
                              current);
            }
            value = static_cast<T>(valid ? stored : current);
          }
        },
        field.member);
  }
  return settings;
}

bool sameSetting(const SettingField& field, const ReaderSettings& a, const ReaderSettings& b) {
  return std::visit([&](auto member) { return a.*member == b.*member; }, field.member);
}

void writeSetting(engine::SettingsStore& store, const SettingField& field, const ReaderSettings& settings) {
  std::visit(
      [&](auto member) {
        const auto value = settings.*member;
        using T = std::remove_const_t<decltype(value)>;
        if constexpr (std::is_same_v<T, bool>) {
          store.setBoolForKey(field.key, value);
        } else if constexpr (std::is_same_v<T, float>) {
          store.setFloatForKey(field.key, value);
        } else {
          store.setIntegerForKey(field.key, static_cast<int>(value));
        }
      },
      field.member);
}

bool writeChangedSettings(engine::SettingsStore& store, const ReaderSettings& before, const ReaderSettings& now) {
  bool wrote = false;
  for (const SettingField& field : kSettingFields) {
    if (sameSetting(field, before, now)) continue;
    writeSetting(store, field, now);
    wrote = true;
  }
  return wrote;
}
