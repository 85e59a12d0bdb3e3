// mp3 through libmpg123 (gapless, float samples), SoundTouch for the speed, SDL's audio stream for
// the output's rate, channels and sample format. At speed 1 the stretcher is left out until the
// speed first changes; from then on it stays in the chain, so a change never loses samples.
#include "engine/platform/audio/audio_stream.h"

#include <SoundTouch.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/log.h"

namespace engine {

namespace {

constexpr std::size_t kDecodeBytes = 16 * 1024;

}  // namespace

double speedInRange(double speed) {
  return std::isfinite(speed) ? std::clamp(speed, kSlowestSpeed, kFastestSpeed) : 1.0;
}

struct AudioStream::Decoder {
  mpg123_handle* mpg = nullptr;
  SDL_AudioStream* converter = nullptr;
  soundtouch::SoundTouch stretcher;
  bool stretching = false;
  double speed = 1.0;
  long rate = 0;
  int channels = 0;
  std::vector<unsigned char> decoded = std::vector<unsigned char>(kDecodeBytes);
  std::vector<float> stretched;

  ~Decoder() {
    if (converter) SDL_FreeAudioStream(converter);
    if (mpg) {
      mpg123_close(mpg);
      mpg123_delete(mpg);
    }
  }

  int bytesPerFrame() const { return channels * static_cast<int>(sizeof(float)); }

  void drainStretcher() {
    const auto room = static_cast<unsigned>(stretched.size()) / static_cast<unsigned>(channels);
    while (unsigned frames = stretcher.receiveSamples(stretched.data(), room)) {
      SDL_AudioStreamPut(converter, stretched.data(), static_cast<int>(frames) * bytesPerFrame());
    }
  }

  void feed(const unsigned char* bytes, std::size_t count) {
    if (count == 0) return;
    if (!stretching && speed == 1.0) {
      SDL_AudioStreamPut(converter, bytes, static_cast<int>(count));
      return;
    }
    stretching = true;
    stretcher.putSamples(reinterpret_cast<const float*>(bytes), static_cast<unsigned>(count) / bytesPerFrame());
    drainStretcher();
  }

  void finish() {
    if (stretching) {
      stretcher.flush();
      drainStretcher();
    }
    SDL_AudioStreamFlush(converter);
  }
};

std::unique_ptr<AudioStream> AudioStream::open(const std::string& fullPath, const AudioFormat& output, double speed) {
  static const bool ready = mpg123_init() == MPG123_OK;
  if (!ready) return nullptr;
  std::unique_ptr<AudioStream> stream(new AudioStream());
  stream->path_ = fullPath;
  stream->bytesPerOutputFrame_ = output.bytesPerFrame();
  stream->decoder_ = std::make_unique<Decoder>();
  Decoder& d = *stream->decoder_;
  int error = MPG123_OK;
  d.mpg = mpg123_new(nullptr, &error);
  if (!d.mpg) return nullptr;
  mpg123_param(d.mpg, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
  mpg123_format_none(d.mpg);
  const long* rates = nullptr;
  std::size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (std::size_t i = 0; i < rateCount; ++i)
    mpg123_format(d.mpg, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open(d.mpg, fullPath.c_str()) != MPG123_OK) {
    logWarn("audio: cannot open %s: %s", fullPath.c_str(), mpg123_strerror(d.mpg));
    return nullptr;
  }

  // The first samples tell the format and show that the file decodes at all.
  std::size_t bytes = 0;
  int status = MPG123_OK;
  do {
    status = mpg123_read(d.mpg, d.decoded.data(), d.decoded.size(), &bytes);
  } while (bytes == 0 && (status == MPG123_OK || status == MPG123_NEW_FORMAT));
  int encoding = 0;
  mpg123_getformat(d.mpg, &d.rate, &d.channels, &encoding);
  if (bytes == 0 || d.rate <= 0 || d.channels <= 0 || encoding != MPG123_ENC_FLOAT_32) {
    logWarn("audio: %s is not audio that decodes", fullPath.c_str());
    return nullptr;
  }
  d.converter = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(d.channels), static_cast<int>(d.rate),
                                   output.sampleFormat, static_cast<Uint8>(output.channels), output.rate);
  if (!d.converter) {
    logWarn("audio: cannot convert %s to the output: %s", fullPath.c_str(), SDL_GetError());
    return nullptr;
  }
  d.stretcher.setSampleRate(static_cast<unsigned>(d.rate));
  d.stretcher.setChannels(static_cast<unsigned>(d.channels));
  d.stretched.resize(4096 * static_cast<std::size_t>(d.channels));
  stream->setSpeed(speed);
  d.feed(d.decoded.data(), bytes);
  if (status != MPG123_OK && status != MPG123_NEW_FORMAT) {
    stream->decoderDone_ = true;
    d.finish();
  }
  return stream;
}

AudioStream::~AudioStream() = default;

void AudioStream::setSpeed(double speed) {
  decoder_->speed = speedInRange(speed);
  decoder_->stretcher.setTempo(decoder_->speed);
}

void AudioStream::decodeMore() {
  Decoder& d = *decoder_;
  std::size_t bytes = 0;
  const int status = mpg123_read(d.mpg, d.decoded.data(), d.decoded.size(), &bytes);
  d.feed(d.decoded.data(), bytes - bytes % static_cast<std::size_t>(d.bytesPerFrame()));
  if (status == MPG123_OK) return;
  // A damaged tail ends the file there; a change of format in mid-file ends it too.
  if (status != MPG123_DONE) logWarn("audio: %s stops early: %s", path_.c_str(), mpg123_strerror(d.mpg));
  decoderDone_ = true;
  d.finish();
}

int AudioStream::read(Uint8* out, int bytes) {
  bytes -= bytes % bytesPerOutputFrame_;
  while (SDL_AudioStreamAvailable(decoder_->converter) < bytes && !decoderDone_) decodeMore();
  const int got = SDL_AudioStreamGet(decoder_->converter, out, bytes);
  return got < 0 ? 0 : got;
}

bool AudioStream::finished() const { return decoderDone_ && SDL_AudioStreamAvailable(decoder_->converter) == 0; }

std::unique_ptr<AudioStream> takeOrOpen(std::unique_ptr<AudioStream>& preloaded, const std::string& fullPath,
                                        const AudioFormat& output, double speed) {
  if (preloaded && preloaded->path() == fullPath) {
    std::unique_ptr<AudioStream> stream = std::move(preloaded);
    stream->setSpeed(speed);
    return stream;
  }
  return AudioStream::open(fullPath, output, speed);
}

}  // namespace engine
