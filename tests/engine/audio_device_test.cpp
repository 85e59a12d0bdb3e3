// Opening a sound device that is not there: a quiet fallback with one info line, none of the
// sound library's own error lines in the terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/audio/audio_mixer.h"
#include "temp_dir.h"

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
