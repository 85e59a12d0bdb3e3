#pragma once
// The music channel behind AudioEngine; paths are full paths.
#include <string>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void preload(const std::string& fullPath) = 0;
  // Replaces whatever was playing; false (and nothing playing) when the file cannot be played.
  virtual bool play(const std::string& fullPath, bool loop) = 0;
  virtual void pause() = 0;
  virtual void resume() = 0;
  virtual void stop() = 0;
  virtual bool isPlaying() const = 0;
  // The playing speed (0.5 to 2, pitch kept), for what plays now and what plays next.
  virtual void setSpeed(double speed) = 0;
  virtual void advance(float /*dt*/) {}
};

}  // namespace engine
