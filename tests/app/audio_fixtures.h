#pragma once
// Short real mp3 files for the recitation tests: a tone of a given length, encoded with lame.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files.h"

namespace audio_fixtures {

inline void writeWav(const std::string& path, double seconds) {
  const int rate = 22050;
  const auto samples = static_cast<uint32_t>(seconds * rate);
  std::vector<int16_t> pcm(samples);
  for (uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate));
  auto u32 = [](std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  u32(out, 36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(out, 16);
  u16(out, 1);
  u16(out, 1);
  u32(out, rate);
  u32(out, rate * 2);
  u16(out, 2);
  u16(out, 16);
  out.write("data", 4);
  u32(out, samples * 2);
  out.write(reinterpret_cast<const char*>(pcm.data()), samples * 2);
}

// Writes <writable>/audio/<name> as an mp3 of about `seconds`; false when lame fails.
inline bool makeRecitation(const std::string& name, double seconds) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string folder = files->getWritablePath() + "audio";
  files->createDirectory(folder);
  const std::string wav = folder + "/" + name + ".wav";
  writeWav(wav, seconds);
  const std::string command = "lame --quiet -b 64 '" + wav + "' '" + folder + "/" + name + "'";
  const bool ok = std::system(command.c_str()) == 0;
  std::remove(wav.c_str());
  return ok;
}

}  // namespace audio_fixtures
