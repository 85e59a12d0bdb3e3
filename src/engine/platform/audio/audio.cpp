#include "engine/platform/audio/audio.h"

#include "engine/base/log.h"
#include "engine/platform/audio/audio_mixer.h"
#include "engine/platform/audio/audio_stream.h"
#include "engine/platform/audio/audio_virtual.h"
#include "engine/platform/files.h"

namespace engine {

AudioEngine* AudioEngine::getInstance() {
  static AudioEngine* instance = new AudioEngine();
  return instance;
}

AudioEngine::AudioEngine() = default;
AudioEngine::~AudioEngine() = default;

void AudioEngine::init(bool headless) {
  shutdown();
  if (!headless) backend_ = makeMixerAudioBackend();
  if (!backend_) backend_ = makeVirtualAudioBackend();
  backend_->setSpeed(speed_);
}

void AudioEngine::shutdown() {
  backend_.reset();
  current_.clear();
}

AudioBackend& AudioEngine::backend() {
  if (!backend_) {
    backend_ = makeVirtualAudioBackend();
    backend_->setSpeed(speed_);
  }
  return *backend_;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(file);
  if (full.empty()) {
    logWarn("audio: cannot find %s", file.c_str());
    return;
  }
  backend().preload(full);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
  current_ = file;
  std::string full = FileUtils::getInstance()->fullPathForFilename(file);
  if (full.empty()) {
    // Playing a missing file still ends the previous one: the channel then plays nothing.
    logWarn("audio: cannot find %s", file.c_str());
    backend().stop();
    return;
  }
  if (!backend().play(full, loop)) logWarn("audio: cannot play %s", full.c_str());
}

void AudioEngine::pauseBackgroundMusic() { backend().pause(); }
void AudioEngine::resumeBackgroundMusic() { backend().resume(); }
void AudioEngine::stopBackgroundMusic() { backend().stop(); }
bool AudioEngine::isBackgroundMusicPlaying() const { return backend_ && backend_->isPlaying(); }
void AudioEngine::setSpeed(double speed) {
  speed_ = speedInRange(speed);
  backend().setSpeed(speed_);
}

void AudioEngine::advance(float dt) {
  if (backend_) backend_->advance(dt);
}

}  // namespace engine
