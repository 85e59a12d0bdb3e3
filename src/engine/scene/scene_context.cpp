/*
 * Creates the process's single SceneContext on the first call to get.
 */
#include "engine/scene/scene_context.h"

namespace engine {

SceneContext& SceneContext::get() {
  static auto* context = new SceneContext();
  return *context;
}

}  // namespace engine
