// The recitation fetch against a server on 127.0.0.1 that cuts transfers off, ignores ranges,
// goes silent or sends too much: what arrived is kept and resumed, and every failure has its cause.
#include "download/recitation_downloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/audio/audio_decode.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/platform/settings_store.h"
#include "engine/run/test_support.h"
#include "reader_state.h"
#include "test_http_server.h"
#include "tone_mp3.h"
#include "write_file.h"

namespace fs = std::filesystem;
using testsupport::TestHttpServer;
using Fault = TestHttpServer::Fault;

namespace {

class Reports : public RecitationDownloaderDelegate {
 public:
  void recitationFinished() override { ended = "finished"; }
  void recitationFailed(DownloadFailure why, const std::string& file) override {
    ended = "failed";
    cause = why;
    failedFile = file;
  }
  void recitationCancelled() override { ended = "cancelled"; }
  std::string ended;
  DownloadFailure cause = DownloadFailure::None;
  std::string failedFile;
};

class RecitationDownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::initHeadless();
    audio = engine::FileUtils::getInstance()->getWritablePath() + "audio/";
    fs::remove_all(audio);
    served = engine::testing::makeTempDir();
    ASSERT_TRUE(testsupport::writeToneMp3(served + files[0], 20));  // about 320 KB
    for (std::size_t i = 1; i < files.size(); ++i) fs::copy_file(served + files[0], served + files[i]);
    source = testsupport::readWholeFile(served + files[0]);
    state = std::make_unique<testsupport::ReaderState>();
    fetcher = std::make_unique<RecitationDownloader>(*engine::SettingsStore::getInstance(), state->globals);
    fetcher->delegate = &reports;
  }

  void TearDown() override {
    fetcher->cancel();
    fetcher->delegate = nullptr;
    engine::HttpClient::getInstance()->setLowSpeedLimit(1, 10);
    while (engine::HttpClient::getInstance()->pendingCount() > 0) engine::testing::stepFrames(1);
  }

  // Frames as the scene runs them, with real time for the server, until the fetch has ended.
  void fetch() {
    reports = Reports();
    ASSERT_TRUE(fetcher->start(files));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (fetcher->isRunning() && std::chrono::steady_clock::now() < deadline) {
      engine::testing::stepFrames(1);
      fetcher->update();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(fetcher->isRunning()) << "the fetch did not end";
  }

  void expectAllWholeAndNoPartLeft() {
    for (const std::string& file : files) {
      EXPECT_EQ(testsupport::readWholeFile(audio + file), source) << file;
      EXPECT_FALSE(fs::exists(audio + file + ".part")) << file;
    }
  }

  // The Range header that the next fetch must send for each file whose part is there now.
  std::map<std::string, std::string> rangesDue() const {
    std::map<std::string, std::string> due;
    for (const std::string& file : files) {
      std::error_code missing;
      const auto kept = fs::file_size(audio + file + ".part", missing);
      if (!missing) due[file] = "bytes=" + std::to_string(kept) + "-";
    }
    return due;
  }

  // Whether the server got, from its request number `from` on, a request for each file with its
  // due range.
  static void expectAskedFor(const TestHttpServer& server, std::size_t from,
                             const std::map<std::string, std::string>& due) {
    const std::vector<std::string> paths = server.requestedPaths(), heads = server.requestHeads();
    for (const auto& [file, range] : due) {
      bool asked = false;
      for (std::size_t i = from; i < heads.size(); ++i) {
        asked = asked || (paths[i] == "/" + file && testsupport::headerValue(heads[i], "Range") == range);
      }
      EXPECT_TRUE(asked) << file << " with " << range;
    }
  }

  const std::vector<std::string> files = {"001001.mp3", "018001.mp3", "018002.mp3"};
  std::string audio, served, source;
  std::unique_ptr<testsupport::ReaderState> state;
  std::unique_ptr<RecitationDownloader> fetcher;
  Reports reports;
};

}  // namespace

TEST_F(RecitationDownloaderTest, ACutOffFetchKeepsWhatArrivedAndTheNextAsksForTheRest) {
  for (const bool ignoresRanges : {false, true}) {
    SCOPED_TRACE(ignoresRanges ? "a server without ranges" : "a server with ranges");
    fs::remove_all(audio);
    TestHttpServer server(served);
    server.setIgnoresRanges(ignoresRanges);
    fetcher->setServerUrl(server.baseUrl());
    server.setFault(Fault::CutHalfway);
    fetch();
    EXPECT_EQ(reports.ended, "failed");
    EXPECT_EQ(reports.cause, DownloadFailure::NoConnection);
    // The transfer that failed first keeps its half; the others were stopped with what they had.
    EXPECT_EQ(fs::file_size(audio + reports.failedFile + ".part"), source.size() / 2);
    for (const std::string& file : files) EXPECT_FALSE(fs::exists(audio + file)) << "no half file in place";

    server.setFault(Fault::None);
    const std::map<std::string, std::string> due = rangesDue();
    EXPECT_EQ(due.at(reports.failedFile), "bytes=" + std::to_string(source.size() / 2) + "-");
    const std::size_t before = server.requestHeads().size();
    fetch();
    EXPECT_EQ(reports.ended, "finished");
    expectAllWholeAndNoPartLeft();
    expectAskedFor(server, before, due);
  }
}

TEST_F(RecitationDownloaderTest, EachFailureHasItsCauseAndOnlyACutOffTransferKeepsItsPart) {
  testsupport::writeFile(served + "018002.mp3", std::string(RecitationDownloader::kMaxFileBytes + 1, 'x'));
  TestHttpServer server(served);
  fetcher->setServerUrl(server.baseUrl());
  engine::HttpClient::getInstance()->setLowSpeedLimit(1, 1);

  struct Case {
    const char* name;
    Fault fault;
    DownloadFailure cause;
    bool partKept;
  };
  const std::vector<Case> cases = {
      {"silent", Fault::NoAnswer, DownloadFailure::Stalled, false},  // nothing arrived, nothing to keep
      {"404", Fault::NotFound, DownloadFailure::NotOnServer, false},
      {"500", Fault::ServerError, DownloadFailure::NoConnection, false},
      {"larger than the cap", Fault::None, DownloadFailure::TooLarge, false},
      {"a page instead of audio", Fault::HtmlPage, DownloadFailure::WrongContent, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(audio);
    server.setFault(c.fault);
    fetch();
    EXPECT_EQ(reports.ended, "failed");
    EXPECT_EQ(reports.cause, c.cause);
    EXPECT_EQ(fs::exists(audio + reports.failedFile + ".part"), c.partKept);
    EXPECT_FALSE(fs::exists(audio + reports.failedFile));
  }
}

TEST_F(RecitationDownloaderTest, CancelStopsTheTransfersAndTheNextFetchGoesOnFromTheirParts) {
  TestHttpServer server(served);
  server.setRates(100000);  // each file takes about 3 s
  fetcher->setServerUrl(server.baseUrl());
  reports = Reports();
  ASSERT_TRUE(fetcher->start(files));
  for (int i = 0; i < 60; ++i) {
    engine::testing::stepFrames(1);
    fetcher->update();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  fetcher->cancel();
  EXPECT_EQ(reports.ended, "cancelled");
  EXPECT_EQ(engine::HttpClient::getInstance()->pendingCount(), files.size()) << "each completes once, as cancelled";
  for (const std::string& file : files) {
    ASSERT_TRUE(fs::exists(audio + file + ".part")) << file;
    EXPECT_GT(fs::file_size(audio + file + ".part"), 0u) << file;
  }

  const std::map<std::string, std::string> due = rangesDue();
  const std::size_t before = server.requestHeads().size();
  server.setRates(0);
  fetch();
  EXPECT_EQ(reports.ended, "finished");
  expectAllWholeAndNoPartLeft();
  expectAskedFor(server, before, due);
}
