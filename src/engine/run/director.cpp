#include "engine/run/director.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/audio/audio.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/run/window_renderer.h"
#include "engine/scene/bitmap_font.h"
#include "engine/scene/image_file.h"
#include "engine/scene/renderer.h"
#include "engine/scene/sprite.h"

namespace engine {

namespace {
// CPU time a frame may have taken and still upload a decoded image (an upload takes about 2 ms
// for a 1024 x 640 page), so that uploads never push a busy frame over its budget.
constexpr double kUploadBudgetMs = 6;
// A frame's share of a 60 Hz display.
constexpr double kFrameBudgetMs = 1000.0 / 60;
// The smallest window of a layout that follows the window, as a share of its minimum size.
constexpr float kSmallest = 0.6f;
}  // namespace

struct Director::View {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // headless output
  SDL_Renderer* sdl = nullptr;
  ScreenRect normalFrame;  // the window's frame when last neither maximised nor full screen
};

namespace {

std::vector<ScreenRect> usableDisplays() {
  std::vector<ScreenRect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) displays.push_back({r.x, r.y, r.w, r.h});
  }
  return displays;
}

// The window's size, and the position of its outer top-left corner (the window manager's
// border included): what SDL_CreateWindow places, so a window reopens exactly where it was.
ScreenRect frameOf(SDL_Window* window) {
  ScreenRect f;
  SDL_GetWindowPosition(window, &f.x, &f.y);
  SDL_GetWindowSize(window, &f.w, &f.h);
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) f.x -= left, f.y -= top;
  return f;
}

}  // namespace

Director* Director::getInstance() {
  // Never destroyed: nodes that die during static destruction still unregister through it.
  static auto* director = new Director();
  return director;
}

Director::Director() : context_(SceneContext::get()) {}

void Director::setDesignResolutionSize(float w, float h) {
  const bool changed = context_.designSize.width != w || context_.designSize.height != h;
  context_.designSize = Size(w, h);
  if (renderer_) renderer_->setDesignSize(context_.designSize);
  if (changed && scene_) {
    scene_->designSizeChanged(context_.designSize);
    setNeedsDraw();
  }
}

void Director::followWindowSize(Size minimum) {
  followsWindow_ = true;
  minimumSize_ = minimum;
}

// Output pixels per design point: --scale, else headless 1, else the window's own density (the
// drawable's pixels over the window's units on a high-density display) times the desktop's
// scale (GDK_SCALE, which X11 desktops set for dense screens).
float Director::density() const {
  if (scaleOverride_ > 0) return scaleOverride_;
  if (headless_ || !view_ || !view_->window) return 1;
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(view_->window, &ww, &wh);
  SDL_GetRendererOutputSize(view_->sdl, &ow, &oh);
  const float windowDensity = ww > 0 ? static_cast<float>(ow) / ww : 1;
  return windowDensity * desktopScale();
}

float Director::desktopScale() {
  const char* gdk = std::getenv("GDK_SCALE");
  const int scale = gdk ? std::atoi(gdk) : 0;
  return scale >= 1 && scale <= 4 ? static_cast<float>(scale) : 1;
}

void Director::outputResized() {
  if (!renderer_) return;
  renderer_->updateViewport();
  if (followsWindow_) {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(view_->sdl, &ow, &oh);
    const float d = density();
    // A window smaller than the layout's minimum shows it whole, a little smaller, still filled.
    const Size points(ow / d, oh / d);
    const float shrink = std::max({1.f, minimumSize_.width / points.width, minimumSize_.height / points.height});
    setDesignResolutionSize(points.width * shrink, points.height * shrink);
  }
  setNeedsDraw();
}

bool Director::initView(const std::string& title, bool headless, Size size, const WindowPlacement* placement,
                        RendererChoice rendererChoice) {
  if (renderer_) return true;
  headless_ = headless;
  view_ = std::make_unique<View>();
  const bool sizeGiven = size.width >= 1 && size.height >= 1;
  // Without a size: the design size at the scale asked for (window units follow it on X11, where
  // a unit is a pixel).
  const float unitsPerPoint = scaleOverride_ > 0 ? scaleOverride_ : headless ? 1 : desktopScale();
  if (!sizeGiven) size = Size(context_.designSize.width * unitsPerPoint, context_.designSize.height * unitsPerPoint);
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
    Clipboard::getInstance()->useDesktop(true);
    // Start at the design size, smaller when the screen is: a layout that follows the window just
    // gets less room (not below its minimum), a fixed one is scaled down keeping its aspect.
    SDL_Rect usable;
    if (!sizeGiven && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      if (followsWindow_) {
        w = std::max(static_cast<int>(minimumSize_.width * unitsPerPoint), std::min(w, usable.w));
        h = std::max(static_cast<int>(minimumSize_.height * unitsPerPoint), std::min(h, usable.h));
      } else {
        float fit = std::min({1.f, usable.w / size.width, usable.h / size.height});
        w = std::max(1, static_cast<int>(size.width * fit));
        h = std::max(1, static_cast<int>(size.height * fit));
      }
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (placement && !sizeGiven) {
      const WindowPlacement fitted = placement->fittedTo(usableDisplays());
      x = fitted.frame.x, y = fitted.frame.y, w = fitted.frame.w, h = fitted.frame.h;
      if (fitted.maximised) flags |= SDL_WINDOW_MAXIMIZED;
      if (fitted.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
      log("window: %s, as it was left", fitted.format().c_str());
    }
    view_->window = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
    if (view_->window && followsWindow_) {
      // Below the layout's minimum it is drawn smaller; below 60 % of it, too small to read.
      SDL_SetWindowMinimumSize(view_->window, static_cast<int>(minimumSize_.width * unitsPerPoint * kSmallest),
                               static_cast<int>(minimumSize_.height * unitsPerPoint * kSmallest));
    }
    if (view_->window) {
      view_->normalFrame = frameOf(view_->window);
      // Reopened maximised or full screen, the window still returns to the frame it had before.
      if (placement && !sizeGiven) view_->normalFrame.w = w, view_->normalFrame.h = h;
    }
    if (view_->window) view_->sdl = createWindowRenderer(view_->window, rendererChoice);
  }
  if (!view_->sdl) {
    logError("cannot create the renderer: %s", SDL_GetError());
    shutdownView();
    return false;
  }
  renderer_ = std::make_unique<Renderer>(view_->sdl, context_.designSize, view_->surface);
  context_.renderer = renderer_.get();
  outputResized();  // a layout that follows the window takes its size in points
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
    const double cpuStart = FrameStats::threadCpuMs(), processStart = FrameStats::processCpuMs();
    ++frames_;
    totalTime_ += dt;
    bool changed = std::exchange(needsDraw_, false);
    changed |= context_.dispatcher.takeInputArrived();
    // Whether only the timers and actions changed the scene since the last frame presented.
    bool onlySteps = !changed && context_.shownChanges == shownAtLastDraw_;
    changed |= context_.scheduler.update(dt);
    changed |= context_.actions.update(dt);
    // Transfers in progress and audio playing show nothing by themselves; what a completion
    // changes on screen does.
    const std::uint64_t shownBefore = context_.shownChanges;
    HttpClient::getInstance()->poll();
    changed |= context_.shownChanges != shownBefore;
    AudioEngine::getInstance()->advance(dt);
    // What the updates asked to draw, or input they gave, shows in this frame too.
    const bool asked = context_.dispatcher.takeInputArrived() || std::exchange(needsDraw_, false);
    changed |= asked;
    onlySteps = onlySteps && !asked && context_.shownChanges == shownBefore;
    if (changed) {
      drawFrame(onlySteps && presented_ && renderer_ && renderer_->isSoftware());
      present();
      shownAtLastDraw_ = context_.shownChanges;
    }
    // An image decoded ahead of need goes to the renderer on a frame with time to spare.
    if (FrameStats::threadCpuMs() - cpuStart < kUploadBudgetMs) TextureCache::getInstance()->uploadOneDecoded();
    if (changed) {
      const double cpuMs = FrameStats::processCpuMs() - processStart;
      stats_.drawn(cpuMs);
      if (cpuMs > kFrameBudgetMs) log("frame %u: %.1f ms of CPU, over the budget", frames_, cpuMs);
    } else {
      stats_.skipped();
    }
  }
  // Last, so that everything the frame dropped is gone before the next one.
  AutoreleasePool::drain();
}

std::optional<WindowPlacement> Director::windowPlacement() const {
  if (!view_ || !view_->window) return std::nullopt;
  const Uint32 flags = SDL_GetWindowFlags(view_->window);
  WindowPlacement p;
  p.frame = view_->normalFrame;
  p.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
  p.fullScreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
  return p;
}

void Director::windowMoved() {
  if (!view_ || !view_->window) return;
  const Uint32 flags = SDL_GetWindowFlags(view_->window);
  if (!(flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED))) {
    view_->normalFrame = frameOf(view_->window);
  }
}

void Director::setWindowIcon(const std::string& path) {
  if (!view_ || !view_->window) return;
  ImageFile icon = readImage(path, PixelOrder::RGBA);
  if (!icon.error.empty()) {
    logWarn("window: no icon from %s: %s", path.c_str(), icon.error.c_str());
    return;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                            icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(view_->window, surface);  // SDL copies the pixels
  SDL_FreeSurface(surface);
}

void Director::toggleFullScreen() {
  if (!view_ || !view_->window) return;
  const bool full = (SDL_GetWindowFlags(view_->window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(view_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    logWarn("window: cannot %s full screen: %s", full ? "leave" : "enter", SDL_GetError());
  }
  setNeedsDraw();
}

double Director::secondsUntilWork() const {
  // Transfers are polled every frame, so that their completions are not kept waiting.
  if (needsDraw_ || HttpClient::getInstance()->pendingCount() > 0) return 0;
  return std::min(context_.scheduler.secondsUntilDue(), context_.actions.secondsUntilDue());
}

void Director::drawScene() { drawFrame(false); }

void Director::drawFrame(bool keepsLastFrame) {
  if (!renderer_) return;
  presented_ = false;
  renderer_->beginFrame(Color4B{0, 0, 0, 255}, keepsLastFrame);
  if (scene_) scene_->visit(*renderer_, AffineTransform::IDENTITY, 255);
  renderer_->endFrame();
}

void Director::present() {
  if (!renderer_) return;
  SDL_Rect damage;
  if (view_ && view_->window && renderer_->frameDamage(damage)) {
    // The window's surface keeps the rest of the last frame: only the part drawn goes to the
    // screen.
    SDL_RenderFlush(renderer_->sdl());
    if (damage.w > 0 && damage.h > 0) SDL_UpdateWindowSurfaceRects(view_->window, &damage, 1);
  } else {
    SDL_RenderPresent(renderer_->sdl());
  }
  presented_ = true;
}

}  // namespace engine
