#pragma once
// The audio backend of headless runs and of machines without a sound device.
#include <functional>
#include <memory>

#include "engine/platform/audio/audio_backend.h"
#include "engine/platform/audio/audio_stream.h"

namespace engine {

// What the virtual backend "plays": interleaved samples in kVirtualOutput's format.
using VirtualAudioSink = std::function<void(const float* samples, int frames)>;
inline constexpr AudioFormat kVirtualOutput{44100, 2, AUDIO_F32SYS};

// Follows the run loop's clock, taking as many samples from the file each frame as a device would
// play in that time; never touches a device. The samples go to `sink` where one is given.
std::unique_ptr<AudioBackend> makeVirtualAudioBackend(VirtualAudioSink sink = {});

}  // namespace engine
