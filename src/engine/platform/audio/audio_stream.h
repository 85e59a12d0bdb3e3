#pragma once
// One audio file's samples as they are to be heard: decoded, stretched in time to the playing
// speed with its pitch kept, and converted to the output's format. Both backends pull from it.
#include <SDL_audio.h>

#include <memory>
#include <string>

namespace engine {

// The sample format of an output: a device's, or the virtual backend's.
struct AudioFormat {
  int rate = 44100;
  int channels = 2;
  SDL_AudioFormat sampleFormat = AUDIO_F32SYS;

  int bytesPerFrame() const { return channels * SDL_AUDIO_BITSIZE(sampleFormat) / 8; }
};

// Speeds the stretcher accepts: others are brought into this range, and one that is not a number
// is taken as 1.
inline constexpr double kSlowestSpeed = 0.5, kFastestSpeed = 2.0;
double speedInRange(double speed);

class AudioStream {
 public:
  // Null (with a log line) when the file is not audio that decodes.
  static std::unique_ptr<AudioStream> open(const std::string& fullPath, const AudioFormat& output, double speed);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  const std::string& path() const { return path_; }
  // Takes effect on the samples not yet read, so a change is heard at once.
  void setSpeed(double speed);
  // Fills up to `bytes` of `out` (whole frames) and returns how many it filled; fewer only at
  // the end of the file.
  int read(Uint8* out, int bytes);
  bool finished() const;

 private:
  struct Decoder;
  AudioStream() = default;
  void decodeMore();

  std::string path_;
  std::unique_ptr<Decoder> decoder_;
  int bytesPerOutputFrame_ = 0;
  bool decoderDone_ = false;
};

// The stream of `fullPath` at `speed`: `preloaded` when it is that file's (which empties it),
// else a new one; null when the file does not decode.
std::unique_ptr<AudioStream> takeOrOpen(std::unique_ptr<AudioStream>& preloaded, const std::string& fullPath,
                                        const AudioFormat& output, double speed);

}  // namespace engine
