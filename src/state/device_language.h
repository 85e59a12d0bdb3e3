#pragma once
// The languages the app tells apart, and the device's language.
#include <string>

enum class LanguageType { ENGLISH = 0, INDONESIAN = 1, OTHER = 2 };

// The command-line option that chooses the interface language over the device's (declared with
// the app's other options in src/app/reader_description.cpp).
inline constexpr const char* kLanguageOption = "--lang";

// The device's language: the locale environment (LC_ALL, LC_MESSAGES, LANG).
LanguageType currentDeviceLanguage();
// The language the user chose with the --lang option of the running application; OTHER when
// there is no such choice.
LanguageType chosenLanguage();
// The one rule from a locale or language code to a language: the language is what comes before
// the territory, codeset and modifier ("id_ID.UTF-8", "id-ID", "ID" are Indonesian, "en_US" is
// English); "C", empty and every other language are OTHER.
LanguageType languageTypeFromLocale(const std::string& locale);
