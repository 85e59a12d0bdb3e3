// A music channel without a device: each frame takes from the file as many samples as a device
// would have played in the frame's time, so a file "plays" for exactly its length at the speed
// set, counted by the run loop's frame times, and headless runs behave the same on every machine.
#include "engine/platform/audio/audio_virtual.h"

#include <cmath>
#include <vector>

namespace engine {

namespace {

class VirtualAudioBackend : public AudioBackend {
 public:
  explicit VirtualAudioBackend(VirtualAudioSink sink) : sink_(std::move(sink)) {}

  void preload(const std::string& fullPath) override {
    if (!current_ || current_->path() != fullPath) preloaded_ = AudioStream::open(fullPath, kVirtualOutput, speed_);
  }

  bool play(const std::string& fullPath, bool loop) override {
    current_ = takeOrOpen(preloaded_, fullPath, kVirtualOutput, speed_);
    loop_ = loop;
    paused_ = false;
    owed_ = 0;
    return current_ != nullptr;
  }

  void pause() override { paused_ = current_ != nullptr; }
  void resume() override { paused_ = false; }
  void stop() override {
    current_.reset();
    paused_ = false;
  }
  bool isPlaying() const override { return current_ && !paused_; }

  void setSpeed(double speed) override {
    speed_ = speed;
    if (current_) current_->setSpeed(speed);
  }

  void advance(float dt) override {
    if (!isPlaying()) return;
    owed_ += dt * kVirtualOutput.rate;
    const int frames = static_cast<int>(std::floor(owed_));
    owed_ -= frames;
    samples_.resize(static_cast<std::size_t>(frames) * kVirtualOutput.channels);
    auto* out = reinterpret_cast<Uint8*>(samples_.data());
    const int wanted = frames * kVirtualOutput.bytesPerFrame();
    int got = current_->read(out, wanted);
    if (loop_ && current_->finished()) {
      current_ = AudioStream::open(current_->path(), kVirtualOutput, speed_);
      if (current_) got += current_->read(out + got, wanted - got);
    }
    if (sink_ && got > 0) sink_(samples_.data(), got / kVirtualOutput.bytesPerFrame());
    if (current_ && current_->finished()) current_.reset();
  }

 private:
  VirtualAudioSink sink_;
  std::unique_ptr<AudioStream> current_, preloaded_;
  std::vector<float> samples_;
  double speed_ = 1.0;
  double owed_ = 0;  // a frame's share of a sample, carried to the next frame
  bool paused_ = false, loop_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> makeVirtualAudioBackend(VirtualAudioSink sink) {
  return std::make_unique<VirtualAudioBackend>(std::move(sink));
}

}  // namespace engine
