#include "app/app_context.h"

#include "app/rating_prompt.h"
#include "dialogs/dialog_utils.h"
#include "download/downloader.h"
#include "download/recitation_downloader.h"
#include "engine/platform/audio/audio.h"
#include "engine/platform/settings_store.h"
#include "quran/quran_generator.h"
#include "render/arabic_sprite_pool.h"
#include "state/global_variables.h"
#include "state/i18n.h"

struct AppContext::Services {
  Services(engine::SettingsStore& store, GlobalVariables& globals)
      : translations(store, globals, *globals.uiStrings),
        recitation(store, globals),
        dialogs(*globals.uiStrings, globals.uiBitmapFont),
        rating(store, *globals.uiStrings, dialogs) {}

  Downloader translations;
  RecitationDownloader recitation;
  DialogUtils dialogs;
  RatingPrompt rating;
  ArabicSpritePool glyphs;
};

AppContext::AppContext(engine::SettingsStore& store, engine::AudioEngine& audio)
    : services_(std::make_unique<Services>(store, *GlobalVariables::getInstance())),
      globals(*GlobalVariables::getInstance()),
      strings(*globals.uiStrings),
      quran(*QuranGenerator::getInstance()),
      translations(services_->translations),
      recitation(services_->recitation),
      dialogs(services_->dialogs),
      rating(services_->rating),
      glyphs(services_->glyphs),
      store(store),
      audio(audio) {}

AppContext::~AppContext() = default;
