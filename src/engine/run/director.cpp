#include "engine/run/director.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/base/log.h"
#include "engine/platform/audio/audio.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/scene/bitmap_font.h"
#include "engine/scene/renderer.h"
#include "engine/scene/sprite.h"

namespace engine {

namespace {
// CPU time a frame may have taken and still upload a decoded image (an upload takes about 2 ms
// for a 1024 x 640 page), so that uploads never push a busy frame over its budget.
constexpr double kUploadBudgetMs = 6;
}  // namespace

struct Director::View {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // headless output
  SDL_Renderer* sdl = nullptr;
};

Director* Director::getInstance() {
  // Never destroyed: nodes that die during static destruction still unregister through it.
  static auto* director = new Director();
  return director;
}

Director::Director() : context_(SceneContext::get()) {}

void Director::setDesignResolutionSize(float w, float h) {
  context_.designSize = Size(w, h);
  if (renderer_) renderer_->setDesignSize(context_.designSize);
}

bool Director::initView(const std::string& title, bool headless, Size size) {
  if (renderer_) return true;
  headless_ = headless;
  view_ = std::make_unique<View>();
  const bool sizeGiven = size.width >= 1 && size.height >= 1;
  if (!sizeGiven) size = context_.designSize;
  int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
  if (headless) {
    // No window at all: the software renderer draws into a surface.
    // The software renderer's blitters are fastest into this format.
    view_->surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (view_->surface) view_->sdl = SDL_CreateSoftwareRenderer(view_->surface);
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      logError("cannot start the video system: %s", SDL_GetError());
      view_.reset();
      return false;
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    // Start at the design size, scaled down (keeping the aspect) when the screen is smaller.
    SDL_Rect usable;
    if (!sizeGiven && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      float fit = std::min({1.f, usable.w / context_.designSize.width, usable.h / context_.designSize.height});
      w = std::max(1, static_cast<int>(context_.designSize.width * fit));
      h = std::max(1, static_cast<int>(context_.designSize.height * fit));
    }
    view_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (view_->window) {
      view_->sdl = SDL_CreateRenderer(view_->window, -1, SDL_RENDERER_ACCELERATED);
      if (!view_->sdl) view_->sdl = SDL_CreateRenderer(view_->window, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!view_->sdl) {
    logError("cannot create the renderer: %s", SDL_GetError());
    shutdownView();
    return false;
  }
  renderer_ = std::make_unique<Renderer>(view_->sdl, context_.designSize);
  context_.renderer = renderer_.get();
  // Images drawn at 1.5 output pixels per point or more look soft from the 1x files.
  const float density = renderer_->outputScale();
  FileUtils::getInstance()->setResourceScale(density >= 1.5f ? 2 : 1);
  log("%.2f output pixels per design point: %s resources", density, density >= 1.5f ? "2x" : "1x");
  return true;
}

void Director::dropSceneAndCaches() {
  if (scene_) {
    if (scene_->isRunning()) scene_->onExit();
    scene_->cleanup();
    scene_.reset();
    context_.runningScene = nullptr;
  }
  AutoreleasePool::drain();
  SpriteFrameCache::getInstance()->removeAll();
  TextureCache::getInstance()->removeAll();
  BitmapFont::purgeCache();
}

void Director::purge() {
  dropSceneAndCaches();
  ending_ = false;
  exitCode_ = 0;
  paused_ = false;
  needsDraw_ = true;
  stats_.reset();
}

void Director::shutdownView() {
  // Everything that holds SDL textures goes before the SDL renderer that owns them.
  dropSceneAndCaches();
  context_.renderer = nullptr;
  renderer_.reset();
  if (view_) {
    if (view_->sdl) {
      Renderer::startNewGeneration();
      SDL_DestroyRenderer(view_->sdl);
    }
    if (view_->surface) SDL_FreeSurface(view_->surface);
    if (view_->window) SDL_DestroyWindow(view_->window);
    view_.reset();
  }
}

void Director::runWithScene(Scene* scene) {
  assert(scene);
  if (scene_) {
    if (scene_->isRunning()) scene_->onExit();
    // The old scene may be replaced from one of its own call-backs: it lives to the frame's end.
    scene_->retain();
    scene_->autorelease();
  }
  scene_ = scene;
  context_.runningScene = scene;
  scene_->onEnter();
}

void Director::popScene() { end(0); }  // there is only ever one scene

void Director::end(int exitCode) {
  ending_ = true;
  exitCode_ = exitCode;
}

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::mainLoopStep(float dt) {
  if (!paused_) {
    const double cpuStart = FrameStats::threadCpuMs();
    ++frames_;
    totalTime_ += dt;
    bool changed = std::exchange(needsDraw_, false);
    changed |= context_.dispatcher.takeInputArrived();
    changed |= context_.scheduler.update(dt);
    changed |= context_.actions.update(dt);
    HttpClient* http = HttpClient::getInstance();
    changed |= http->pendingCount() > 0;
    http->poll();
    AudioEngine* audio = AudioEngine::getInstance();
    audio->advance(dt);
    changed |= audio->isBackgroundMusicPlaying();
    // What the updates asked to draw, or input they gave, shows in this frame too.
    changed |= context_.dispatcher.takeInputArrived() || std::exchange(needsDraw_, false);
    if (changed) {
      drawScene();
      if (renderer_) SDL_RenderPresent(renderer_->sdl());
    }
    // An image decoded ahead of need goes to the renderer on a frame with time to spare.
    if (FrameStats::threadCpuMs() - cpuStart < kUploadBudgetMs) TextureCache::getInstance()->uploadOneDecoded();
    if (changed) {
      stats_.drawn(FrameStats::threadCpuMs() - cpuStart);
    } else {
      stats_.skipped();
    }
  }
  // Last, so that everything the frame dropped is gone before the next one.
  AutoreleasePool::drain();
}

double Director::secondsUntilWork() const {
  if (needsDraw_ || context_.actions.hasRunningActions() || HttpClient::getInstance()->pendingCount() > 0 ||
      AudioEngine::getInstance()->isBackgroundMusicPlaying()) {
    return 0;
  }
  return context_.scheduler.secondsUntilDue();
}

void Director::drawScene() {
  if (!renderer_) return;
  renderer_->beginFrame(Color4B{0, 0, 0, 255});
  if (scene_) scene_->visit(*renderer_, AffineTransform::IDENTITY, 255);
  renderer_->endFrame();
}

}  // namespace engine
