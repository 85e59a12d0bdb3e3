/*
 * Reduces locale strings from the environment or the command line to the few languages the app
 * tells apart.
 */
#include "state/device_language.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/locale.h"
#include "engine/run/application.h"

LanguageType languageTypeFromLocale(const std::string& locale) {
  std::string language = locale.substr(0, locale.find_first_of("_.@-"));
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(language.begin(), language.end(), language.begin(), [](unsigned char c) { return std::tolower(c); });
  if (language == "id") return LanguageType::INDONESIAN;
  if (language == "en") return LanguageType::ENGLISH;
  return LanguageType::OTHER;
}

LanguageType currentDeviceLanguage() { return languageTypeFromLocale(engine::environmentLocale()); }

LanguageType chosenLanguage() {
  const engine::Application* app = engine::Application::getInstance();
  return app ? languageTypeFromLocale(app->options().value(kLanguageOption)) : LanguageType::OTHER;
}
