// A slow but steady link: files that take far longer than any whole-transfer limit would allow
// still arrive, four at a time, because only a transfer that stops moving fails.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "download/recitation_downloader.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "engine/run/test_support.h"
#include "reader_state.h"
#include "test_http_server.h"
#include "tone_mp3.h"

namespace fs = std::filesystem;

namespace {

class Ends : public RecitationDownloaderDelegate {
 public:
  void recitationFinished() override { ended = "finished"; }
  void recitationFailed(DownloadFailure, const std::string& file) override { ended = "failed at " + file; }
  std::string ended;
};

}  // namespace

TEST(SlowLink, FourFilesOf2MbAt50KbASecondEachArriveWhole) {
  engine::testing::initHeadless();
  const std::string audio = engine::FileUtils::getInstance()->getWritablePath() + "audio/";
  fs::remove_all(audio);
  const std::string served = engine::testing::makeTempDir();
  const std::vector<std::string> files = {"001001.mp3", "018001.mp3", "018002.mp3", "018003.mp3"};
  ASSERT_TRUE(testsupport::writeToneMp3(served + files[0], 262));  // 2 MB at lame's 64 kbit/s for mono
  for (std::size_t i = 1; i < files.size(); ++i) fs::copy_file(served + files[0], served + files[i]);
  const std::string source = testsupport::readWholeFile(served + files[0]);
  ASSERT_GT(source.size(), 2000000u);  // at a steady 50 KB/s, about 41 s a file

  testsupport::TestHttpServer server(served);
  server.setRates(50 * 1024);
  testsupport::ReaderState state;
  auto fetcher = std::make_unique<RecitationDownloader>(*engine::SettingsStore::getInstance(), state.globals);
  Ends ends;
  fetcher->delegate = &ends;
  fetcher->setServerUrl(server.baseUrl());
  ASSERT_TRUE(fetcher->start(files));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
  while (fetcher->isRunning() && std::chrono::steady_clock::now() < deadline) {
    engine::testing::stepFrames(1);
    fetcher->update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  fetcher->delegate = nullptr;
  EXPECT_EQ(ends.ended, "finished");
  for (const std::string& file : files) EXPECT_EQ(testsupport::readWholeFile(audio + file), source) << file;
  EXPECT_EQ(server.requestedPaths().size(), files.size()) << "each file in one go";
}
