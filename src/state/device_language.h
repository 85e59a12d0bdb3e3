#pragma once
// The device's language as the platform reports it.
#include <string>

#include "engine/run/application.h"

// The running Application's language; without one (tests, tools) the locale environment
// (LC_ALL, LC_MESSAGES, LANG), where a code starting with "id" is Indonesian.
engine::LanguageType currentDeviceLanguage();
// Maps a locale text such as "id_ID.UTF-8" or "en_US" to a language type; "C" and others are OTHER.
engine::LanguageType languageTypeFromLocale(const std::string& locale);
