#pragma once
// The frame and the view: the window (or the offscreen surface in headless mode) and one frame
// of the scene's services: timers and updates, actions, HTTP poll, audio clock, draw, present,
// autorelease drain; drawn and presented only when something changed.
#include <memory>
#include <optional>
#include <string>

#include "engine/base/ref.h"
#include "engine/base/types.h"
#include "engine/run/frame_stats.h"
#include "engine/run/window_placement.h"
#include "engine/run/window_renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene_context.h"

namespace engine {

class Renderer;

class Director {
 public:
  static Director* getInstance();

  Size getWinSize() const { return context_.designSize; }  // design resolution
  Size getVisibleSize() const { return context_.designSize; }
  // A change while a scene runs tells it (Scene::designSizeChanged) and draws again.
  void setDesignResolutionSize(float w, float h);
  // From now on the design size is the output's size in points (pixels over `density()`), never
  // below `minimum`, and follows the window as it is resized: for a layout that fills any window.
  // Before initView.
  void followWindowSize(Size minimum);
  // Output pixels per design point asked for (the --scale option; 0: the display's density). It
  // sizes a window opened without a size; a layout that follows the window is drawn at it.
  void setScale(float scale) { scaleOverride_ = scale; }
  // Output pixels per design point of a layout that follows the window.
  float density() const;
  // The output changed size (a window resized, maximised, made full screen).
  void outputResized();
  void setAnimationInterval(double seconds) { context_.frameInterval = seconds; }
  double getAnimationInterval() const { return context_.frameInterval; }
  // Seconds since start: virtual in headless mode (frames × interval), real otherwise.
  double getTotalTime() const { return totalTime_; }
  unsigned getTotalFrames() const { return frames_; }
  bool isHeadless() const { return headless_; }

  Scene* getRunningScene() const { return scene_.get(); }
  void runWithScene(Scene* scene);
  // Popping the only scene ends the run loop with exit code 0.
  void popScene();
  void end(int exitCode = 0);
  bool isEnding() const { return ending_; }
  int exitCode() const { return exitCode_; }

  // Stops and restarts the frame loop's updates (background / foreground).
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  Scheduler* getScheduler() { return &context_.scheduler; }
  ActionManager* getActionManager() { return &context_.actions; }
  EventDispatcher* getEventDispatcher() { return &context_.dispatcher; }
  Renderer* getRenderer() const { return renderer_.get(); }

  // Creates the window (desktop) or an offscreen software surface (headless) of `size`: window
  // units or surface pixels, the design size when zero (a desktop window then shrinks to fit
  // the screen). The window is high-density: on a dense screen its output has more pixels than
  // it has units. From 1.5 output pixels per design point on, the 2x atlases and bitmap fonts
  // are used (FileUtils' resource scale), whatever the window's size later.
  // On a desktop, a stored `placement` (when given, and no `size`) reopens the window where it
  // was, maximised or full screen as it was, on a screen that still shows it. The window's
  // renderer is chosen as `rendererChoice` says (createWindowRenderer).
  bool initView(const std::string& title, bool headless, Size size = Size(), const WindowPlacement* placement = nullptr,
                RendererChoice rendererChoice = RendererChoice::AUTO);
  void shutdownView();
  // Drops the running scene, the caches and a requested end, keeping the view: the state of a
  // fresh start, for tests that launch the app again in the same process.
  void purge();
  // One frame with the given delta (seconds); used by the run loop and by tests. The scene is
  // drawn and presented only when something changed: input arrived, an update or an action
  // stepped, a timer or an HTTP completion changed what is shown (SceneContext::shownChanges),
  // or setNeedsDraw() was called. Audio playing and transfers in progress are no change.
  void mainLoopStep(float dt);
  // Draws the running scene now (without stepping), e.g. before a screenshot.
  void drawScene();
  // The next frame draws (the window was exposed or resized, or something changed that none of
  // the above reports).
  void setNeedsDraw() { needsDraw_ = true; }
  // Seconds until the next frame has work: 0 while anything moves every frame or a transfer is
  // in progress, else until the nearest timer or action step is due (a very large number when
  // nothing is scheduled).
  double secondsUntilWork() const;
  FrameStats& frameStats() { return stats_; }

  // The desktop window's placement now (nothing headless); windowMoved() keeps its normal frame
  // up to date and is called on every move, resize, maximise and restore.
  std::optional<WindowPlacement> windowPlacement() const;
  void windowMoved();
  void toggleFullScreen();
  // Gives the desktop window the icon in the PNG at `path`; a file that cannot be read is logged
  // and the window keeps the desktop's default.
  void setWindowIcon(const std::string& path);

 private:
  Director();
  void dropSceneAndCaches();
  // Draws the scene; `keepsLastFrame`: the output still holds the frame presented last, and only
  // timers and actions changed the scene since (see Renderer::beginFrame).
  void drawFrame(bool keepsLastFrame);
  // Shows the frame drawn: all of the output, or only the part it changed.
  void present();
  SceneContext& context_;  // the services it steps; it keeps their renderer and scene current
  double totalTime_ = 0;
  unsigned frames_ = 0;
  bool headless_ = false, paused_ = false, ending_ = false;
  bool needsDraw_ = true;
  bool presented_ = false;             // the output holds the frame last presented
  std::uint64_t shownAtLastDraw_ = 0;  // SceneContext::shownChanges after that frame
  bool followsWindow_ = false;
  Size minimumSize_;
  float scaleOverride_ = 0;
  static float desktopScale();
  FrameStats stats_;
  int exitCode_ = 0;
  RefPtr<Scene> scene_;
  std::unique_ptr<Renderer> renderer_;
  struct View;
  std::unique_ptr<View> view_;
};

}  // namespace engine
