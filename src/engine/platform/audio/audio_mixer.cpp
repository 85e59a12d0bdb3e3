// The music channel on a real audio device, through SDL2_mixer.
#include "engine/platform/audio/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <mutex>

#include "engine/base/log.h"
#include "engine/platform/audio/audio_stream.h"

#ifdef QR_HAVE_ALSA
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#endif

namespace engine {

namespace {

#ifdef QR_HAVE_ALSA
// ALSA prints its own lines to stderr whenever SDL probes a device that is not there (eight lines
// on a machine without a sound card). Its messages go to the debug log instead; the fallback says
// in one line what happened.
void alsaToDebugLog(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  char message[512];
  va_list args;
  va_start(args, fmt);
  std::vsnprintf(message, sizeof message, fmt, args);
  va_end(args);
  log("audio: ALSA %s: %s", function, message);
}
#endif

void keepSoundLibraryQuiet() {
#ifdef QR_HAVE_ALSA
  snd_lib_error_set_handler(alsaToDebugLog);
#endif
}

// SDL_mixer owns the device and calls fill() on its audio thread for the music's samples; the
// main thread's calls take the same lock, and open files outside it.
class MixerAudioBackend : public AudioBackend {
 public:
  explicit MixerAudioBackend(const AudioFormat& output) : output_(output) {
    Mix_HookMusic([](void* self, Uint8* out, int bytes) { static_cast<MixerAudioBackend*>(self)->fill(out, bytes); },
                  this);
  }

  ~MixerAudioBackend() override {
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void preload(const std::string& fullPath) override {
    {
      std::lock_guard lock(mutex_);
      if ((current_ && current_->path() == fullPath) || (preloaded_ && preloaded_->path() == fullPath)) return;
    }
    std::unique_ptr<AudioStream> stream = AudioStream::open(fullPath, output_, speed());
    std::lock_guard lock(mutex_);
    std::swap(preloaded_, stream);
  }

  bool play(const std::string& fullPath, bool loop) override {
    std::unique_ptr<AudioStream> preloaded, ended;
    {
      std::lock_guard lock(mutex_);
      preloaded = std::move(preloaded_);
      ended = std::move(current_);
    }
    std::unique_ptr<AudioStream> stream = takeOrOpen(preloaded, fullPath, output_, speed());
    std::lock_guard lock(mutex_);
    current_ = std::move(stream);
    loop_ = loop;
    paused_ = false;
    return current_ != nullptr;
  }

  void pause() override {
    std::lock_guard lock(mutex_);
    paused_ = current_ != nullptr;
  }
  void resume() override {
    std::lock_guard lock(mutex_);
    paused_ = false;
  }
  void stop() override {
    std::unique_ptr<AudioStream> stopped;
    std::lock_guard lock(mutex_);
    std::swap(stopped, current_);
    paused_ = false;
  }
  bool isPlaying() const override {
    std::lock_guard lock(mutex_);
    return current_ && !paused_;
  }

  void setSpeed(double speed) override {
    std::lock_guard lock(mutex_);
    speed_ = speed;
    if (current_) current_->setSpeed(speed);
  }

 private:
  double speed() const {
    std::lock_guard lock(mutex_);
    return speed_;
  }

  void fill(Uint8* out, int bytes) {
    std::lock_guard lock(mutex_);
    if (!current_ || paused_) return;  // the mixer has filled the buffer with silence
    int got = current_->read(out, bytes);
    if (loop_ && current_->finished()) {
      current_ = AudioStream::open(current_->path(), output_, speed_);
      if (current_) got += current_->read(out + got, bytes - got);
    }
    if (current_ && current_->finished()) current_.reset();
  }

  const AudioFormat output_;
  mutable std::mutex mutex_;
  std::unique_ptr<AudioStream> current_, preloaded_;
  double speed_ = 1.0;
  bool paused_ = false, loop_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> makeMixerAudioBackend() {
  keepSoundLibraryQuiet();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logInfo("audio: no audio system (%s); following the frame clock instead", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    logInfo("audio: no audio device (%s); following the frame clock instead", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  AudioFormat output;
  Uint16 sampleFormat = 0;
  Mix_QuerySpec(&output.rate, &sampleFormat, &output.channels);
  output.sampleFormat = sampleFormat;
  return std::make_unique<MixerAudioBackend>(output);
}

}  // namespace engine
