#include "app/app_context.h"

#include "app/rating_prompt.h"
#include "dialogs/dialog_utils.h"
#include "download/downloader.h"
#include "download/recitation_downloader.h"
#include "engine/platform/audio/audio.h"
#include "engine/platform/settings_store.h"
#include "quran/quran_generator.h"
#include "state/global_variables.h"
#include "state/i18n.h"

AppContext AppContext::processServices() {
  GlobalVariables& globals = *GlobalVariables::getInstance();
  return AppContext{globals,
                    *globals.uiStrings,
                    *QuranGenerator::getInstance(),
                    *Downloader::getInstance(),
                    *RecitationDownloader::getInstance(),
                    *DialogUtils::getInstance(),
                    *RatingPrompt::getInstance(),
                    *engine::SettingsStore::getInstance(),
                    *engine::AudioEngine::getInstance()};
}
