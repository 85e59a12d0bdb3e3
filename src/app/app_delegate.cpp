#include "app/app_delegate.h"

#include "app/main_scene.h"
#include "app/rating_prompt.h"
#include "download/downloader.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/sprite.h"

using namespace engine;

bool AppDelegate::applicationDidFinishLaunching() {
  RatingPrompt* rating = RatingPrompt::getInstance();
  rating->setTitle("Surah - Velmora");
  rating->setMessage("Suka dengan applikasi ini ?");
  rating->setCancelButtonTitle("Tidak :(");
  rating->setRateButtonTitle("Suka Sekali");
  rating->setRateLaterButtonTitle("Tanya lagi nanti");
  rating->init();

  Director* director = Director::getInstance();
  director->setDesignResolutionSize(614, 1024);
  director->setAnimationInterval(1.0 / 60);

  FileUtils* files = FileUtils::getInstance();
  files->addSearchPath("res");
  // Recitation files added by the user ("audio/SSSAAA.mp3") live in the writable directory.
  files->addSearchPath(files->getWritablePath());

  if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile("res/ui.plist")) {
    logError("AppDelegate: the interface atlas res/ui.plist could not be loaded");
  }
  if (Application* app = Application::getInstance(); app && !app->options().fileServer.empty()) {
    Downloader::getInstance()->setBaseUrl(app->options().fileServer);
  }

  director->runWithScene(MainScene::createScene());
  return true;
}

// The frame loop stops in the background and restarts in the foreground. The reader's place is
// written first: a program in the background may be ended without another word.
void AppDelegate::applicationDidEnterBackground() {
  if (Scene* running = Director::getInstance()->getRunningScene()) {
    for (Node* child : running->getChildren()) {
      if (auto* scene = dynamic_cast<MainScene*>(child)) scene->saveReadingPosition();
    }
  }
  Director::getInstance()->pause();
}
void AppDelegate::applicationWillEnterForeground() { Director::getInstance()->resume(); }
