#include "app/app_context.h"

#include "app/rating_prompt.h"
#include "dialogs/dialog_utils.h"
#include "download/downloader.h"
#include "download/recitation_downloader.h"
#include "engine/platform/audio/audio.h"
#include "engine/platform/settings_store.h"
#include "quran/quran_generator.h"
#include "render/arabic_sprite_pool.h"
#include "state/device_language.h"
#include "state/global_variables.h"
#include "state/i18n.h"

struct AppContext::Services {
  explicit Services(engine::SettingsStore& store)
      : globals(store, currentDeviceLanguage, strings, chosenLanguage),
        quran(globals),
        translations(store, globals, strings),
        recitation(store, globals),
        dialogs(strings, globals.uiBitmapFont),
        rating(store, strings, dialogs) {}

  i18n strings;
  GlobalVariables globals;
  QuranGenerator quran;
  Downloader translations;
  RecitationDownloader recitation;
  DialogUtils dialogs;
  RatingPrompt rating;
  ArabicSpritePool glyphs;
};

AppContext::AppContext(engine::SettingsStore& store, engine::AudioEngine& audio)
    : services_(std::make_unique<Services>(store)),
      globals(services_->globals),
      strings(services_->strings),
      quran(services_->quran),
      translations(services_->translations),
      recitation(services_->recitation),
      dialogs(services_->dialogs),
      rating(services_->rating),
      glyphs(services_->glyphs),
      store(store),
      audio(audio) {}

AppContext::~AppContext() = default;
