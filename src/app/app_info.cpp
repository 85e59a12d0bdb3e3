#include "app/app_info.h"

#include "state/device_language.h"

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
               "interface language, \"id\" for Indonesian (default: from LC_ALL,\n"
               "LC_MESSAGES or LANG)"},
              {kFileServerOption, "URL", "base address of the translation file server"},
              {kRecitationServerOption, "URL",
               "base address of the recitation's per-ayah files URL/SSSAAA.mp3\n"
               "(stored; see the README)"},
          },
  };
  return info;
}
