// Process set-up and the run loop: options, log, files, settings, audio, the view, the app's
// launch callback, then frames until the program ends. The run loop is the only reader of a clock.
#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/base/log.h"
#include "engine/platform/audio/audio.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/platform/settings_store.h"
#include "engine/run/application.h"
#include "engine/run/director.h"
#include "engine/run/script_runner.h"
#include "engine/scene/renderer.h"

namespace engine {

namespace {

// Taken while the program loads, before main(): the start-up time reported after the first frame.
const auto kProcessStart = std::chrono::steady_clock::now();

Application* gApplication = nullptr;

// A frame longer than this (a stall, a debugger) counts as this long, so nothing jumps.
constexpr double kMaxFrameSeconds = 0.25;

// Design points scrolled per notch of a mouse wheel; a touchpad sends fractions of a notch.
constexpr float kWheelNotch = 80;

bool hasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

KeyCode keyCodeFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE: return KeyCode::ESCAPE;
    case SDLK_BACKSPACE: return KeyCode::BACKSPACE;
    case SDLK_AC_BACK: return KeyCode::BACK;
    case SDLK_RETURN: return KeyCode::ENTER;
    case SDLK_SPACE: return KeyCode::SPACE;
    case SDLK_LEFT: return KeyCode::LEFT;
    case SDLK_RIGHT: return KeyCode::RIGHT;
    case SDLK_UP: return KeyCode::UP;
    case SDLK_DOWN: return KeyCode::DOWN;
    case SDLK_PAGEUP: return KeyCode::PAGE_UP;
    case SDLK_PAGEDOWN: return KeyCode::PAGE_DOWN;
    case SDLK_HOME: return KeyCode::HOME;
    case SDLK_END: return KeyCode::END;
    case SDLK_TAB: return KeyCode::TAB;
    case SDLK_F1: return KeyCode::F1;
    case SDLK_F3: return KeyCode::F3;
    case SDLK_F10: return KeyCode::F10;
    case SDLK_APPLICATION:
    case SDLK_MENU: return KeyCode::MENU;
    case SDLK_AUDIOPLAY: return KeyCode::MEDIA_PLAY_PAUSE;
    case SDLK_AUDIOSTOP: return KeyCode::MEDIA_STOP;
    case SDLK_AUDIONEXT: return KeyCode::MEDIA_NEXT;
    case SDLK_AUDIOPREV: return KeyCode::MEDIA_PREVIOUS;
    default:
      if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
      return KeyCode::OTHER;
  }
}

KeyModifiers modifiersOf(Uint16 mod) {
  return {.shift = (mod & KMOD_SHIFT) != 0, .ctrl = (mod & KMOD_CTRL) != 0, .alt = (mod & KMOD_ALT) != 0};
}

// A window point (in window units) in design coordinates; the output may have more pixels than
// the window has units on a high-density screen.
Vec2 windowToDesign(Uint32 windowId, int x, int y) {
  Renderer* renderer = Director::getInstance()->getRenderer();
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  float sx = 1, sy = 1;
  int ww = 0, wh = 0, ow = 0, oh = 0;
  if (window && renderer) {
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer->sdl(), &ow, &oh);
    if (ww > 0 && wh > 0) {
      sx = static_cast<float>(ow) / ww;
      sy = static_cast<float>(oh) / wh;
    }
  }
  Vec2 pixel(x * sx, y * sy);
  return renderer ? renderer->outputToDesign(pixel) : pixel;
}

}  // namespace

Application::Application(ApplicationDelegate& delegate, AppInfo app, Options options)
    : delegate_(delegate), app_(std::move(app)), options_(std::move(options)) {
  assert(!gApplication && "one application per process");
  gApplication = this;
}

Application::~Application() { gApplication = nullptr; }

Application* Application::getInstance() { return gApplication; }

int Application::run() {
  if (options_.help) {
    std::fputs(Options::usage(app_).c_str(), stdout);
    return 0;
  }
  std::error_code ec;
  if (!options_.dataDir.empty() && std::filesystem::exists(options_.dataDir, ec) &&
      !std::filesystem::is_directory(options_.dataDir, ec)) {
    options_.errors.push_back("option --data-dir \"" + options_.dataDir + "\": not a folder");
  }
  if (!options_.errors.empty()) {
    for (const std::string& e : options_.errors) std::fprintf(stderr, "error: %s\n", e.c_str());
    std::fputs(Options::usage(app_).c_str(), stderr);
    return 2;
  }
  setLogLevel(options_.verbose ? LogLevel::DEBUG : LogLevel::INFO);

  // A broken script is found before any window opens.
  ScriptRunner script;
  bool scripted = !options_.scriptFile.empty();
  if (scripted && !script.load(options_.scriptFile)) {
    std::fprintf(stderr, "error: %s\n", script.error().c_str());
    return 2;
  }

  FileUtils* files = FileUtils::getInstance();
  // An installed program reads the resources installed with it; one run from the build tree, the
  // build's own.
  std::string resourceRoot = options_.resourceRoot;
  if (resourceRoot.empty()) resourceRoot = FileUtils::installedResourceRoot(app_.dataFolder);
  if (resourceRoot.empty()) resourceRoot = QR_DEFAULT_RESOURCE_ROOT;
  files->setResourceRoot(resourceRoot);
  log("resources: %s", resourceRoot.c_str());
  files->setSearchPaths({""});
  files->setDataFolderName(app_.dataFolder);
  if (!options_.dataDir.empty()) files->setWritablePath(options_.dataDir);
  SettingsStore::resetInstance();  // opens in the writable directory chosen just now
  HttpClient::getInstance()->setUserAgent(app_.version.empty() ? app_.program : app_.program + "/" + app_.version);
  SettingsStore::getInstance();

  bool headless = options_.headless || !hasDisplay();
  if (headless && !options_.headless) logInfo("no display: running headless");
  AudioEngine::getInstance()->init(headless);
  Director* director = Director::getInstance();
  director->setDesignResolutionSize(app_.designSize.width, app_.designSize.height);
  director->setScale(options_.scale);
  if (app_.minimumSize.width > 0) director->followWindowSize(app_.minimumSize);
  const std::optional<WindowPlacement> placement = storedWindowPlacement();
  if (!director->initView(app_.windowTitle, headless, options_.windowSize, placement ? &*placement : nullptr,
                          options_.renderer)) {
    return 1;
  }
  if (!headless && !app_.windowIcon.empty()) director->setWindowIcon(files->fullPathForFilename(app_.windowIcon));
  if (!delegate_.applicationDidFinishLaunching()) {
    log("the application did not launch");  // the delegate has said why
    director->shutdownView();
    return 1;
  }

  int exitCode = loop(scripted ? &script : nullptr);
  keepWindowPlacement();
  SettingsStore::getInstance()->flush();
  director->shutdownView();
  AudioEngine::getInstance()->shutdown();
  return exitCode;
}

std::optional<WindowPlacement> Application::storedWindowPlacement() {
  const std::string stored = SettingsStore::getInstance()->getStringForKey(WindowPlacement::kSettingsKey, "");
  if (stored.empty()) return std::nullopt;
  std::optional<WindowPlacement> placement = WindowPlacement::parse(stored);
  if (!placement) logWarn("window: the stored place \"%.64s\" is not one; opening at the default size", stored.c_str());
  return placement;
}

// Written with the other settings; unchanged values are not written again.
void Application::keepWindowPlacement() {
  const std::optional<WindowPlacement> now = Director::getInstance()->windowPlacement();
  if (!now) return;
  const std::string text = now->format();
  if (text == keptPlacement_) return;
  SettingsStore::getInstance()->setStringForKey(WindowPlacement::kSettingsKey, text);
  keptPlacement_ = text;
}

void Application::logFirstFrame() {
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - kProcessStart;
  log("first frame %.1f ms after start", elapsed.count());
}

int Application::loop(ScriptRunner* script) {
  Director* director = Director::getInstance();
  const bool headless = director->isHeadless();
  Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  double waited = 0;  // seconds the last idle wait allowed for
  while (!director->isEnding()) {
    if (!headless && !handleEvents()) break;
    if (script) {
      if (script->beforeFrame()) director->setNeedsDraw();
      if (script->failed()) return 1;
      // Headless, the script is the whole run; on a desktop the user carries on.
      if (script->finished() && headless) director->end(0);
    }
    double interval = director->getAnimationInterval();
    const bool firstFrame = director->getTotalFrames() == 0;
    if (headless) {
      director->mainLoopStep(static_cast<float>(interval));
      if (firstFrame) logFirstFrame();
      continue;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    double elapsed = static_cast<double>(now - last) / frequency;
    if (elapsed < interval) {
      SDL_Delay(static_cast<Uint32>((interval - elapsed) * 1000));
      now = SDL_GetPerformanceCounter();
      elapsed = static_cast<double>(now - last) / frequency;
    }
    last = now;
    // A deliberate idle wait counts in full; only a stall is cut short.
    director->mainLoopStep(static_cast<float>(std::min(elapsed, std::max(kMaxFrameSeconds, waited))));
    if (firstFrame) logFirstFrame();
    waited = script && !script->finished() ? 0 : waitForWork(interval);
  }
  if (options_.frameStats) std::printf("%s\n", director->frameStats().summary().c_str());
  return director->exitCode();
}

// With nothing moving, sleeps until an event arrives or the next timer is due; the seconds it
// allowed for, 0 when there is work for the next frame.
double Application::waitForWork(double interval) {
  double due = Director::getInstance()->secondsUntilWork();
  if (due <= interval) return 0;
  const double kLongestWait = 1;  // an upper bound, so that nothing unforeseen waits for ever
  double wait = std::min(due, kLongestWait);
  Uint64 start = SDL_GetPerformanceCounter();
  SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000));
  return static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
}

// Desktop input: the mouse's primary button plays the single touch, its secondary button asks
// for a context menu, minimising sends the app to the background. False when the user closed the window.
bool Application::handleEvents() {
  Director* director = Director::getInstance();
  EventDispatcher* input = director->getEventDispatcher();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: director->end(0); return false;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          input->touchBegan(0, windowToDesign(e.button.windowID, e.button.x, e.button.y));
        if (e.button.button == SDL_BUTTON_RIGHT)
          input->secondaryButtonPressed(windowToDesign(e.button.windowID, e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.state & SDL_BUTTON_LMASK)
          input->touchMoved(0, windowToDesign(e.motion.windowID, e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          input->touchEnded(0, windowToDesign(e.button.windowID, e.button.x, e.button.y));
        break;
      case SDL_KEYUP: input->keyReleased(keyCodeFor(e.key.keysym.sym), modifiersOf(e.key.keysym.mod)); break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11) {
          if (!e.key.repeat) director->toggleFullScreen();
          break;
        }
        input->keyPressed(keyCodeFor(e.key.keysym.sym), modifiersOf(e.key.keysym.mod));
        break;
      case SDL_TEXTINPUT: input->textInput(e.text.text); break;
      case SDL_MOUSEWHEEL: {
        // Turning the wheel away from the user shows what lies above.
        const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? e.wheel.preciseY : -e.wheel.preciseY;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        if (notches != 0) input->scrolled(windowToDesign(e.wheel.windowID, x, y), notches * kWheelNotch);
        break;
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !director->isPaused()) {
          delegate_.applicationDidEnterBackground();
          director->pause();
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && director->isPaused()) {
          delegate_.applicationWillEnterForeground();
          director->resume();
          director->setNeedsDraw();
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          director->outputResized();
        } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          director->setNeedsDraw();
        }
        if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_MAXIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED) {
          director->windowMoved();
          keepWindowPlacement();
        }
        break;
      default: break;
    }
  }
  return true;
}

}  // namespace engine
