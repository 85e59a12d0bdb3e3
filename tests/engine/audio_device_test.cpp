// The sound device backend: a device that is not there gives a quiet fallback with one info line
// and none of the sound library's own error lines in the terminal; one that is there plays.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/audio/audio_mixer.h"
#include "temp_dir.h"
#include "tone_mp3.h"

namespace {

// Everything written to standard error while `run` runs, also by C libraries.
template <typename Fn>
std::string captureStderr(const std::string& file, Fn run) {
  std::fflush(stderr);
  const int saved = ::dup(2);
  std::FILE* sink = std::fopen(file.c_str(), "w");
  ::dup2(::fileno(sink), 2);
  run();
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::fclose(sink);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int countLinesWith(const std::string& text, const std::string& needle) {
  std::istringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line);) count += line.find(needle) != std::string::npos;
  return count;
}

}  // namespace

TEST(AudioDevice, MissingDeviceFallsBackWithOneInfoLineAndNoAlsaNoise) {
  // ALSA, pointed at a card that does not exist, is what a machine without a sound card meets.
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  ::setenv("ALSA_CARD", "qr_no_such_card", 1);
  TempDir dir;
  bool opened = false;
  const std::string printed =
      captureStderr(dir.file("stderr.txt"), [&] { opened = engine::makeMixerAudioBackend() != nullptr; });
  if (opened) GTEST_SKIP() << "a sound device opened here after all";
  EXPECT_EQ(countLinesWith(printed, "ALSA lib"), 0) << printed;
  EXPECT_EQ(countLinesWith(printed, "[info] audio:"), 1) << printed;
  EXPECT_EQ(countLinesWith(printed, ""), 1) << "nothing but the info line: " << printed;
}

// The device backend at 2x, on SDL's file-writing audio driver: what reaches the "device" is the
// tone for half its length at its own pitch. The driver writes a buffer every millisecond, so the
// test takes a fraction of the tone's time.
TEST(AudioDevice, PlaysAtTheSpeedSetWithThePitchKept) {
  TempDir dir;
  ASSERT_TRUE(testsupport::writeToneMp3(dir.file("tone.mp3"), 4.0));
  const std::string written = dir.file("device.raw");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", written.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "1", 1);
  std::unique_ptr<engine::AudioBackend> device = engine::makeMixerAudioBackend();
  ASSERT_TRUE(device) << "SDL's disk audio driver did not open";
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  ASSERT_EQ(format, AUDIO_S16SYS);

  device->setSpeed(2.0);
  ASSERT_TRUE(device->play(dir.file("tone.mp3"), false));
  for (int waited = 0; device->isPlaying() && waited < 10000; ++waited) SDL_Delay(1);
  EXPECT_FALSE(device->isPlaying());
  device.reset();  // closes the driver's file

  std::ifstream in(written, std::ios::binary);
  std::vector<float> left;
  for (int16_t frame[8]; in.read(reinterpret_cast<char*>(frame), channels * sizeof(int16_t));) {
    left.push_back(frame[0] / 32768.0f);
  }
  const testsupport::HeardTone heard = testsupport::hearTone(left, rate);
  EXPECT_NEAR(heard.seconds, 2.0, 0.05);
  EXPECT_NEAR(heard.hertz, 440, 4);
}
