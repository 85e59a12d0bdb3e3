#include "engine/platform/audio/audio.h"
#include "engine/platform/audio/audio_decode.h"
#include "engine/platform/audio/audio_virtual.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/platform/files.h"
#include "temp_dir.h"
#include "tone_mp3.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Frames of 1/60 s until the channel stops (capped so a stuck channel fails instead of hanging).
int framesUntilSilent(engine::AudioEngine& audio) {
  int frames = 0;
  while (audio.isBackgroundMusicPlaying() && frames < 100000) {
    audio.advance(kFrame);
    ++frames;
  }
  return frames;
}

class VirtualAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.file("audio"));
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its mp3.
    ASSERT_TRUE(testsupport::writeToneMp3(dir_.file("audio/018001.mp3"), 1.0))
        << "lame is needed to make the test's mp3";
    std::ofstream(dir_.file("audio/garbage.mp3")) << "this is text, not audio\n";
    engine::FileUtils::getInstance()->setResourceRoot(dir_.path());
    engine::FileUtils::getInstance()->setSearchPaths({""});
    audio_.init(/*headless=*/true);
  }

  // Declared before audio_, so it is destroyed after it and outlives the engine that plays from
  // it.
  TempDir dir_;
  engine::AudioEngine audio_;
};

}  // namespace

TEST_F(VirtualAudio, PlaysForTheDecodedLengthOfTheFile) {
  EXPECT_NEAR(engine::decodeDurationSeconds(dir_.file("audio/018001.mp3")), 1.0, kFrame);

  audio_.preloadBackgroundMusic("audio/018001.mp3");
  audio_.playBackgroundMusic("audio/018001.mp3");
  EXPECT_EQ(audio_.currentFile(), "audio/018001.mp3");
  // The tolerance of two frames leaves room for a decoded length slightly off one second and for
  // rounding to whole frames.
  EXPECT_NEAR(framesUntilSilent(audio_), 60, 2);
  // Finished files stay finished.
  audio_.advance(kFrame);
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
}

TEST_F(VirtualAudio, PauseKeepsThePositionAndStopEnds) {
  audio_.playBackgroundMusic("audio/018001.mp3");
  for (int i = 0; i < 20; ++i) audio_.advance(kFrame);
  audio_.pauseBackgroundMusic();
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
  // 300 frames are 5 s, far more than the 40 frames left to play, so a pause that let time run
  // would end the music here. After resuming, 60 - 20 = 40 frames remain.
  for (int i = 0; i < 300; ++i) audio_.advance(kFrame);
  audio_.resumeBackgroundMusic();
  EXPECT_NEAR(framesUntilSilent(audio_), 40, 2);

  audio_.playBackgroundMusic("audio/018001.mp3");
  audio_.stopBackgroundMusic();
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
  audio_.resumeBackgroundMusic();  // a stopped channel does not come back
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
}

TEST_F(VirtualAudio, LoopingPlaysOnUntilStopped) {
  audio_.playBackgroundMusic("audio/018001.mp3", /*loop=*/true);
  // Five times the length of the file, so it must have started over several times.
  for (int i = 0; i < 300; ++i) audio_.advance(kFrame);
  EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
  audio_.stopBackgroundMusic();
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
}

TEST_F(VirtualAudio, MissingOrUndecodableFilesCountAsNotPlaying) {
  // A negative length is the failure signal, the same for content that does not decode and for a
  // file that does not exist.
  EXPECT_LT(engine::decodeDurationSeconds(dir_.file("audio/garbage.mp3")), 0);
  EXPECT_LT(engine::decodeDurationSeconds(dir_.file("audio/none.mp3")), 0);
  for (const char* file : {"audio/garbage.mp3", "audio/018000.mp3", ""}) {
    SCOPED_TRACE(file);
    // Also ends whatever played before, as starting any file does.
    audio_.playBackgroundMusic("audio/018001.mp3");
    audio_.playBackgroundMusic(file);
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
    // Advancing must not bring back the earlier music or start the failed file late.
    audio_.advance(kFrame);
    EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
  }
}

// The quick check that a downloaded body is a whole recitation file, against the slow full decode.
TEST_F(VirtualAudio, TheQuickCheckTakesOnlyWholeMpegAudio) {
  std::ifstream in(dir_.file("audio/018001.mp3"), std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string valid((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(valid.size(), 2000u);
  // A complete, empty ID3v2 tag: a 10-byte header whose last byte gives a body size of 10, then 10
  // zero bytes. The explicit length is needed because the header contains zero bytes, at which a
  // plain C string would end.
  const std::string id3 = std::string("ID3\x04\x00\x00\x00\x00\x00\x0a", 10) + std::string(10, '\0');
  struct Body {
    const char* name;
    std::string bytes;
    bool accepted;
  };
  const Body bodies[] = {
      {"empty", "", false},
      {"html page", "<!DOCTYPE html>\n<html><body><p>Please sign in.</p></body></html>\n", false},
      {"id3 tag alone", id3, false},
      {"cut inside its first frame", valid.substr(0, 300), false},
      {"cut off after half its frames", valid.substr(0, valid.size() / 2), false},
      {"valid", valid, true},
      {"valid behind an id3 tag", id3 + valid, true},
  };
  for (const Body& body : bodies) {
    SCOPED_TRACE(body.name);
    const std::string path = dir_.file("body.mp3");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the probe reads them. Opening it also truncates the previous body, as all cases share one
    // path.
    std::ofstream(path, std::ios::binary) << body.bytes;
    const double seconds = engine::probeDurationSeconds(path);
    if (body.accepted) {
      EXPECT_NEAR(seconds, engine::decodeDurationSeconds(path), 0.001);
    } else {
      EXPECT_LT(seconds, 0);
    }
  }
  EXPECT_LT(engine::probeDurationSeconds(dir_.file("audio/none.mp3")), 0);
}

namespace {

// The virtual backend with its samples kept, one channel of them, as a listener would hear them.
struct Listener {
  std::vector<float> left;
  std::unique_ptr<engine::AudioBackend> backend =
      engine::makeVirtualAudioBackend([this](const float* samples, int frames) {
        for (int i = 0; i < frames; ++i) left.push_back(samples[i * engine::kVirtualOutput.channels]);
      });

  // Seconds on the audio clock (frames of 1/60 s) until the file has played out; `during` runs
  // before each frame with the number of frames so far.
  template <typename Fn>
  double playOut(const std::string& path, Fn during) {
    EXPECT_TRUE(backend->play(path, false));
    int frames = 0;
    while (backend->isPlaying() && frames < 60 * 60) {
      during(frames);
      backend->advance(kFrame);
      ++frames;
    }
    return frames * kFrame;
  }
  testsupport::HeardTone heard() const { return testsupport::hearTone(left, engine::kVirtualOutput.rate); }
};

}  // namespace

// Each speed stretches the time the tone takes and keeps its pitch, as the samples show; a change
// while playing is heard at once.
TEST(AudioSpeed, StretchesTimeAndKeepsThePitch) {
  TempDir dir;
  ASSERT_TRUE(testsupport::writeToneMp3(dir.file("8s.mp3"), 8.0));
  ASSERT_TRUE(testsupport::writeToneMp3(dir.file("2s.mp3"), 2.0));
  struct Case {
    const char* file;
    double speed;
    double seconds;
  };
  const Case cases[] = {
      {"8s.mp3", 2.0, 4.0}, {"8s.mp3", 1.25, 6.4}, {"2s.mp3", 1.0, 2.0}, {"2s.mp3", 0.75, 2.667}, {"2s.mp3", 0.5, 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.speed));
    Listener listener;
    listener.backend->setSpeed(c.speed);
    const double clock = listener.playOut(dir.file(c.file), [](int) {});
    EXPECT_NEAR(clock, c.seconds, 0.05);
    EXPECT_NEAR(listener.heard().seconds, c.seconds, 0.05);
    EXPECT_NEAR(listener.heard().hertz, 440, 4);
  }

  // One second at 1x, the other seven at 2x.
  Listener listener;
  const double clock = listener.playOut(dir.file("8s.mp3"), [&](int frames) {
    if (frames == 60) listener.backend->setSpeed(2.0);
  });
  EXPECT_NEAR(clock, 4.5, 0.05);
  EXPECT_NEAR(listener.heard().hertz, 440, 4);
}
