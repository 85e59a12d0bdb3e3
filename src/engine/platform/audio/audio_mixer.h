#pragma once
// The audio backend that plays through the sound device.
#include <memory>

#include "engine/platform/audio/audio_backend.h"

namespace engine {

// Plays through SDL2_mixer; null (with a log line) when no audio device opens.
std::unique_ptr<AudioBackend> makeMixerAudioBackend();

}  // namespace engine
