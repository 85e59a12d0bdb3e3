#pragma once
// The audio backend of headless runs and of machines without a sound device.
#include <memory>

#include "engine/platform/audio/audio_backend.h"

namespace engine {

// Follows the run loop's clock; never touches a device.
std::unique_ptr<AudioBackend> makeVirtualAudioBackend();

}  // namespace engine
