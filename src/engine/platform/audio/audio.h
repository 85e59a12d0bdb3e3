#pragma once
// One music channel, at a speed from 0.5 to 2 with the pitch kept. On a desktop it plays through
// SDL2_mixer; headless (and when no audio device opens) a virtual backend takes the samples at the
// pace of the run loop's clock, so runs are deterministic. A file that cannot be decoded counts as
// not playing.
#include <memory>
#include <string>

namespace engine {

class AudioBackend;

class AudioEngine {
 public:
  static AudioEngine* getInstance();
  AudioEngine();
  ~AudioEngine();
  // Chooses the backend: virtual when `headless` or when the device cannot open.
  void init(bool headless);
  void shutdown();

  void preloadBackgroundMusic(const std::string& file);  // resource name or full path
  void playBackgroundMusic(const std::string& file, bool loop = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void stopBackgroundMusic();
  // False while paused: a paused channel is not playing, on every backend.
  bool isBackgroundMusicPlaying() const;
  // Applies at once to what plays and to every later file, on every backend; kept across init().
  void setSpeed(double speed);
  double speed() const { return speed_; }

  // Advances the virtual backend's clock; the run loop calls it once per frame.
  void advance(float dt);
  // Name of the file last started, "" when none (for tests and logs).
  const std::string& currentFile() const { return current_; }

 private:
  AudioBackend& backend();  // the virtual one until init() chose
  std::unique_ptr<AudioBackend> backend_;
  std::string current_;
  double speed_ = 1.0;
};

}  // namespace engine
