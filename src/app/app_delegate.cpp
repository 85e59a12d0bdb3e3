#include "app/app_delegate.h"

#include "app/main_scene.h"
#include "app/rating_prompt.h"
#include "app/reader_description.h"
#include "app/reading_page.h"
#include "download/downloader.h"
#include "download/recitation_downloader.h"
#include "engine/base/log.h"
#include "engine/platform/audio/audio.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "engine/run/application.h"
#include "engine/run/director.h"
#include "engine/scene/sprite.h"
#include "state/global_variables.h"

using namespace engine;

namespace {

// Files that every resource folder of this app holds and that the start cannot do without.
const char* const kRequiredResources[] = {
    "res/ui.plist",         "res/1MainScene.json", "res/glyphspacker.plist", "res/mongol.fnt",
    "res/string_ina.plist", "res/string_en.plist", "fonts/arial.fnt",        "fonts/arialTrans.fnt",
};

// A resource folder that is not the app's: one line naming what it lacks.
bool resourcesPresent() {
  FileUtils* files = FileUtils::getInstance();
  std::string missing;
  for (const char* name : kRequiredResources) {
    if (files->isFileExist(name)) continue;
    missing += (missing.empty() ? "" : ", ") + std::string(name);
  }
  if (missing.empty()) return true;
  logError("the resource folder %s is not this app's: it lacks %s", files->getResourceRoot().c_str(), missing.c_str());
  return false;
}

}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
  if (!resourcesPresent()) return false;

  // The design size is the window's, set by the engine from the app's description.
  Director* director = Director::getInstance();
  director->setAnimationInterval(1.0 / 60);

  FileUtils* files = FileUtils::getInstance();
  files->addSearchPath("res");
  // Recitation files added by the user ("audio/SSSAAA.mp3") live in the writable directory.
  files->addSearchPath(files->getWritablePath());

  context_ = std::make_unique<AppContext>(*SettingsStore::getInstance(), *AudioEngine::getInstance());
  // The interface atlas of the theme in use; the layout names none, so that it loads only one.
  const char* atlas = context_->globals.colors().atlas;
  bool loaded = SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
  if (!loaded && context_->globals.settings.theme != Theme::Day) {
    // Night colours on no night art would not read: without its atlas the run is by day.
    logError("AppDelegate: the interface atlas %s could not be loaded; the app shows the day theme", atlas);
    context_->globals.showThemeForThisRun(Theme::Day);
    atlas = context_->globals.colors().atlas;
    loaded = SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
  }
  if (!loaded) logError("AppDelegate: the interface atlas %s could not be loaded", atlas);
  context_->rating.setPageUrl(appPageUrl());
  context_->rating.init();
  if (Application* app = Application::getInstance(); app && app->options().has(kFileServerOption)) {
    context_->translations.setBaseUrl(app->options().value(kFileServerOption));
  }
  if (Application* app = Application::getInstance(); app && app->options().has(kRecitationServerOption)) {
    context_->recitation.setServerUrl(app->options().value(kRecitationServerOption));
  }

  Scene* scene = MainScene::createScene(*context_);
  if (!scene) return false;  // the scene has said what is broken
  director->runWithScene(scene);
  return true;
}

// The frame loop stops in the background and restarts in the foreground. The reader's place is
// written first: a program in the background may be ended without another word.
void AppDelegate::applicationDidEnterBackground() {
  if (Scene* running = Director::getInstance()->getRunningScene()) {
    for (Node* child : running->getChildren()) {
      if (auto* scene = dynamic_cast<MainScene*>(child)) scene->reading().savePosition();
    }
  }
  Director::getInstance()->pause();
}
void AppDelegate::applicationWillEnterForeground() { Director::getInstance()->resume(); }
