#pragma once
// The services the scene graph runs on: per-frame updates and timers, actions, touch and key
// dispatch, the renderer, the design size and the running scene. There is one per process; the
// director fills it in and steps it every frame, and scene code reaches its services here.
#include <cstdint>

#include "engine/base/types.h"
#include "engine/scene/actions.h"
#include "engine/scene/input.h"
#include "engine/scene/scheduler.h"

namespace engine {

class Renderer;
class Scene;

struct SceneContext {
  // Never destroyed: nodes that die during static destruction still unregister through it.
  static SceneContext& get();

  Scheduler scheduler;
  ActionManager actions;
  EventDispatcher dispatcher;
  Renderer* renderer = nullptr;     // owned by the director; null until its view exists
  Scene* runningScene = nullptr;    // held by the director
  Size designSize;                  // design resolution in points, given by the program
  double frameInterval = 1.0 / 60;  // seconds per frame
  // Counts the changes to what the scene shows: a node moved, turned, scaled, resized, shown,
  // hidden, recoloured, added, removed, or given another frame or text. A timer whose call
  // leaves it as it was changed nothing to draw.
  std::uint64_t shownChanges = 0;
  static void noteShownChange() { ++get().shownChanges; }
};

}  // namespace engine
