#include "state/device_language.h"

#include <cstdlib>

engine::LanguageType languageTypeFromLocale(const std::string& locale) {
  if (locale.rfind("id", 0) == 0) return engine::LanguageType::INDONESIAN;
  if (locale.rfind("en", 0) == 0) return engine::LanguageType::ENGLISH;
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
