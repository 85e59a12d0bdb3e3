#pragma once
// Short real mp3 files for audio tests: a 440 Hz tone of a given length, encoded with lame.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// A mono 16-bit tone of the given length, as a WAV file.
inline void writeToneWav(const std::string& path, double seconds) {
  const uint32_t rate = 44100;
  const auto samples = static_cast<uint32_t>(seconds * rate);
  std::ofstream out(path, std::ios::binary);
  auto put = [&out](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
  };
  out << "RIFF";
  put(36 + samples * 2, 4);
  out << "WAVEfmt ";
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(rate, 4);
  put(rate * 2, 4);
  put(2, 2);
  put(16, 2);
  out << "data";
  put(samples * 2, 4);
  for (uint32_t i = 0; i < samples; ++i) {
    const auto sample = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440.0 * i / rate));
    put(static_cast<uint16_t>(sample), 2);
  }
}

// Writes `mp3Path` (its folder must exist); false when lame fails.
inline bool writeToneMp3(const std::string& mp3Path, double seconds) {
  const std::string wav = mp3Path + ".wav";
  writeToneWav(wav, seconds);
  const bool encoded = std::system(("lame --quiet '" + wav + "' '" + mp3Path + "'").c_str()) == 0;
  std::remove(wav.c_str());
  return encoded;
}

// What a listener hears of a tone in one channel's samples: how long it sounds (first to last
// sample above a whisper) and its frequency (upward zero crossings per second in that span).
struct HeardTone {
  double seconds = 0;
  double hertz = 0;
};

inline HeardTone hearTone(const std::vector<float>& samples, int rate) {
  const float whisper = 0.01f;
  std::size_t first = 0, last = samples.size();
  while (first < samples.size() && std::fabs(samples[first]) < whisper) ++first;
  while (last > first && std::fabs(samples[last - 1]) < whisper) --last;
  if (last <= first) return {};
  int crossings = 0;
  for (std::size_t i = first + 1; i < last; ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
  const double seconds = double(last - first) / rate;
  return {seconds, crossings / seconds};
}

}  // namespace testsupport
