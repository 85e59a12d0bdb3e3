#include "app/reader_description.h"

#include "engine/platform/http.h"
#include "state/device_language.h"

namespace {

std::string languageError(const std::string& code) {
  return languageTypeFromLocale(code) == LanguageType::OTHER
             ? "not a language of this app: \"id\" (Indonesian) or \"en\" (English)"
             : "";
}

std::string serverError(const std::string& url) {
  return engine::isHttpUrl(url) ? "" : "not an http:// or https:// address with a host";
}

}  // namespace

const engine::AppInfo& appInfo() {
  static const engine::AppInfo info{
      .program = "quran_reader",
      .windowTitle = "Surah Velmora",
      .dataFolder = "quran-reader",
      .designSize = engine::Size(614, 1024),
      // The app's own options, listed in --help after the engine's; read them with
      // Application::getInstance()->options().value(name). Add a new one here, with its help
      // text wrapped to the width of the others.
      .options =
          {
              {kLanguageOption, "CODE",
               "interface language, \"id\" Indonesian or \"en\" English, kept for\n"
               "later starts (default: from LC_ALL, LC_MESSAGES or LANG)",
               languageError},
              {kFileServerOption, "URL", "base address of the translation file server", serverError},
              {kRecitationServerOption, "URL",
               "base address of the recitation's per-ayah files URL/SSSAAA.mp3\n"
               "(stored; see the README)",
               serverError},
          },
      .windowIcon = "res/window_icon.png",
      .version = QR_VERSION,
      // Every page fits a 614 x 1024 window as designed; a larger one gives the pages more room.
      .minimumSize = engine::Size(614, 1024),
  };
  return info;
}

const char* appPageUrl() { return QR_APP_PAGE_URL; }
