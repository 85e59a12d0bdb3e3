#pragma once
#include "engine/scene/layer.h"

namespace demo {

// The demo scene: its layout, generated sprite frames, labels and actions. Null when the layout
// cannot be read.
engine::Scene* createDemoScene();

}  // namespace demo
