// A music channel without a device: a file "plays" for exactly its decoded length, counted down
// by the run loop's frame times, so headless runs behave the same on every machine.
#include "engine/platform/audio/audio_virtual.h"

#include <map>

#include "engine/platform/audio/audio_decode.h"

namespace engine {

namespace {

class VirtualAudioBackend : public AudioBackend {
 public:
  void preload(const std::string& fullPath) override { duration(fullPath); }

  bool play(const std::string& fullPath, bool loop) override {
    length_ = duration(fullPath);
    remaining_ = length_;
    loop_ = loop;
    paused_ = false;
    playing_ = length_ > 0;
    return playing_;
  }

  void pause() override { paused_ = playing_; }
  void resume() override { paused_ = false; }
  void stop() override { playing_ = paused_ = false; }
  bool isPlaying() const override { return playing_ && !paused_; }

  void advance(float dt) override {
    if (!isPlaying()) return;
    remaining_ -= dt;
    while (remaining_ <= 0 && loop_) remaining_ += length_;
    if (remaining_ <= 0) playing_ = false;
  }

 private:
  double duration(const std::string& fullPath) {
    auto [it, inserted] = durations_.try_emplace(fullPath, 0.0);
    if (inserted) it->second = decodeDurationSeconds(fullPath);
    return it->second;
  }

  std::map<std::string, double> durations_;  // decoding is the costly part, done once per file
  double length_ = 0, remaining_ = 0;
  bool playing_ = false, paused_ = false, loop_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> makeVirtualAudioBackend() { return std::make_unique<VirtualAudioBackend>(); }

}  // namespace engine
