#include "state/device_language.h"

#include <cstdlib>

engine::LanguageType languageTypeFromLocale(const std::string& locale) {
  // "id_ID.UTF-8" -> "id": the language is what comes before territory, codeset and modifier.
  const std::string language = locale.substr(0, locale.find_first_of("_.@"));
  if (language == "id") return engine::LanguageType::INDONESIAN;
  if (language == "en") return engine::LanguageType::ENGLISH;
  return engine::LanguageType::OTHER;
}

engine::LanguageType currentDeviceLanguage() {
  if (const engine::Application* app = engine::Application::getInstance()) {
    return app->getCurrentLanguage();
  }
  // The first variable that is set and not empty decides, as for the C library's locale.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return languageTypeFromLocale(value);
  }
  return engine::LanguageType::OTHER;
}
