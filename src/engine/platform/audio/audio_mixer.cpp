// The music channel on a real audio device, through SDL2_mixer.
#include "engine/platform/audio/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/base/log.h"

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

struct LoadedMusic {
  std::string path;
  Mix_Music* music = nullptr;

  void reset() {
    if (music) Mix_FreeMusic(music);
    music = nullptr;
    path.clear();
  }
  bool load(const std::string& fullPath) {
    reset();
    music = Mix_LoadMUS(fullPath.c_str());
    if (!music) {
      logWarn("audio: cannot decode %s: %s", fullPath.c_str(), Mix_GetError());
      return false;
    }
    path = fullPath;
    return true;
  }
};

class MixerAudioBackend : public AudioBackend {
 public:
  ~MixerAudioBackend() override {
    Mix_HaltMusic();
    current_.reset();
    preloaded_.reset();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void preload(const std::string& fullPath) override {
    if (preloaded_.path != fullPath && current_.path != fullPath) preloaded_.load(fullPath);
  }

  bool play(const std::string& fullPath, bool loop) override {
    Mix_HaltMusic();
    if (current_.path != fullPath) {
      if (preloaded_.path == fullPath) {
        std::swap(current_, preloaded_);
      } else if (!current_.load(fullPath)) {
        return false;
      }
    }
    if (Mix_PlayMusic(current_.music, loop ? -1 : 0) != 0) {
      logWarn("audio: cannot play %s: %s", fullPath.c_str(), Mix_GetError());
      return false;
    }
    return true;
  }

  void pause() override { Mix_PauseMusic(); }
  void resume() override { Mix_ResumeMusic(); }
  void stop() override { Mix_HaltMusic(); }
  bool isPlaying() const override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

 private:
  LoadedMusic current_, preloaded_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeMixerAudioBackend() {
  keepSoundLibraryQuiet();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logInfo("audio: no audio system (%s); following the frame clock instead", SDL_GetError());
    return nullptr;
  }
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) logWarn("audio: no mp3 support: %s", Mix_GetError());
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    logInfo("audio: no audio device (%s); following the frame clock instead", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<MixerAudioBackend>();
}

}  // namespace engine
