// The size of a recitation fetch from HEAD requests, against servers on 127.0.0.1: python3's
// file server, and small servers of the test for what a server may answer instead.
#include "download/recitation_size.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "download/recitation_downloader.h"
#include "engine/base/ref.h"
#include "engine/platform/http.h"
#include "engine/run/test_support.h"
#include "test_http_server.h"

using testsupport::SocketHttpServer;
using testsupport::TestHttpServer;

namespace {

class RecitationSize : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::initHeadless();
    served = engine::testing::makeTempDir();
    for (int i = 0; i < 20; ++i) {
      files.push_back("0180" + std::to_string(10 + i) + ".mp3");
      std::ofstream(served + files.back(), std::ios::binary) << std::string(1000 + 10 * i, 'x');
      bytes += 1000 + 10 * i;
    }
  }

  void TearDown() override {
    query.reset();
    pollUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
    engine::HttpClient::getInstance()->setLowSpeedLimit(1, 10);
  }

  // Polls the HTTP client as the frame loop does, with real time between, until `done` or 20 s.
  template <typename Fn>
  static bool pollUntil(Fn done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine::HttpClient::getInstance()->poll();
      engine::AutoreleasePool::drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // Asks `baseUrl` for the files' sizes; the tally the listener heard last, and how often.
  RecitationSizeQuery::Tally ask(const std::string& baseUrl) {
    heard = {};
    reports = 0;
    query = std::make_unique<RecitationSizeQuery>(baseUrl, files, [this](const RecitationSizeQuery::Tally& tally) {
      heard = tally;
      ++reports;
    });
    EXPECT_TRUE(pollUntil([this] { return heard.done() && reports > 0; }));
    return heard;
  }

  std::string served;
  std::vector<std::string> files;
  std::uint64_t bytes = 0;
  std::unique_ptr<RecitationSizeQuery> query;
  RecitationSizeQuery::Tally heard;
  int reports = 0;
};

}  // namespace

TEST_F(RecitationSize, SumsTheLengthsOfEveryFileWithoutFetchingOne) {
  testsupport::PythonFileServer python(served);
  ASSERT_TRUE(python.started());
  const RecitationSizeQuery::Tally tally = ask(python.baseUrl());
  EXPECT_EQ(tally.failure, DownloadFailure::None);
  EXPECT_EQ(tally.answered, 20);
  EXPECT_EQ(tally.measured, 20);
  EXPECT_EQ(tally.measuredBytes, bytes);
  EXPECT_EQ(tally.estimatedBytes(), bytes);
  EXPECT_EQ(reports, 20) << "one report per answer";

  TestHttpServer server(served);
  ask(server.baseUrl());
  EXPECT_EQ(server.requestedPaths(), std::vector<std::string>{}) << "no file fetched";
  std::vector<std::string> heads = server.headRequestedPaths(), wanted;
  for (const std::string& file : files) wanted.push_back("/" + file);
  std::sort(heads.begin(), heads.end());
  EXPECT_EQ(heads, wanted) << "each file asked once";
}

// What each kind of answer makes of the tally.
TEST_F(RecitationSize, AnswersWithoutALengthAreEstimatedAndAnswersThatDoomTheFetchEndIt) {
  const std::string odd = "/" + files[5];
  struct Case {
    const char* name;
    std::string status, headers;
    int measured;
    DownloadFailure failure;
  };
  const Case cases[] = {
      {"HEAD not allowed", "405 Method Not Allowed", "Content-Length: 0\r\n", 19, DownloadFailure::None},
      {"no length given", "200 OK", "", 19, DownloadFailure::None},
      {"not on the server", "404 Not Found", "Content-Length: 9\r\n", 5, DownloadFailure::NotOnServer},
      {"longer than a recitation file may be", "200 OK",
       "Content-Length: " + std::to_string(RecitationDownloader::kMaxFileBytes + 1) + "\r\n", 5,
       DownloadFailure::WrongContent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SocketHttpServer server([&](int fd, const std::string& path) {
      if (path == odd) {
        SocketHttpServer::replyRaw(fd, c.status, c.headers, "");
      } else {
        SocketHttpServer::replyRaw(fd, "200 OK", "Content-Length: 1000\r\n", "");
      }
    });
    const RecitationSizeQuery::Tally tally = ask(server.baseUrl());
    EXPECT_EQ(tally.failure, c.failure);
    if (c.failure == DownloadFailure::None) {
      EXPECT_EQ(tally.answered, 20);
      EXPECT_EQ(tally.measured, c.measured);
      EXPECT_EQ(tally.estimatedBytes(), 20u * 1000u) << "the unknown one counted as the average";
    } else {
      EXPECT_EQ(tally.failedFile, files[5]);
    }
  }
}

// A server that takes the connection and never answers, or none at all: the query ends with the
// cause the fetch would meet, within the client's low-speed time.
TEST_F(RecitationSize, NoAnswerEndsTheQueryWithoutASize) {
  engine::HttpClient::getInstance()->setLowSpeedLimit(1, 1);
  TestHttpServer silent(served);
  silent.setFault(TestHttpServer::Fault::NoAnswer);
  RecitationSizeQuery::Tally tally = ask(silent.baseUrl());
  EXPECT_EQ(tally.failure, DownloadFailure::Stalled);
  EXPECT_EQ(tally.estimatedBytes(), 0u);

  const std::string nobody = "http://127.0.0.1:" + std::to_string(testsupport::freePort()) + "/";
  tally = ask(nobody);
  EXPECT_EQ(tally.failure, DownloadFailure::NoConnection);
}

// Dropped while answers are under way: none of them reaches the listener.
TEST_F(RecitationSize, ADroppedQueryHearsNoMoreAnswers) {
  testsupport::PythonFileServer python(served);
  ASSERT_TRUE(python.started());
  query = std::make_unique<RecitationSizeQuery>(python.baseUrl(), files, [this](const RecitationSizeQuery::Tally&) {
    ++reports;
    query.reset();  // from inside its own report
  });
  ASSERT_TRUE(pollUntil([this] { return reports > 0; }));
  ASSERT_TRUE(pollUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; }));
  EXPECT_EQ(reports, 1);
}

TEST(FreeSpace, ToldForAFolderAndNoneForAPathThatIsNotThere) {
  EXPECT_GT(freeBytesIn(std::filesystem::temp_directory_path().string()).value_or(0), 0u);
  EXPECT_EQ(freeBytesIn("/no/such/folder/here"), std::nullopt);
}

TEST(SizeVerdict, WaitsAsksOrRefusesAsSoonAsTheFilesCannotFit) {
  auto tally = [](int answered, int measured, std::uint64_t bytes, DownloadFailure failure = DownloadFailure::None) {
    RecitationSizeQuery::Tally t;
    t.total = 10;
    t.answered = answered;
    t.measured = measured;
    t.measuredBytes = bytes;
    t.failure = failure;
    return t;
  };
  const std::optional<std::uint64_t> unknown;
  struct Case {
    const char* name;
    RecitationSizeQuery::Tally tally;
    std::optional<std::uint64_t> free;
    SizeVerdict verdict;
  };
  const Case cases[] = {
      {"answers to come", tally(4, 4, 4000), 100000, SizeVerdict::Wait},
      {"all in, room enough", tally(10, 10, 10000), 10000, SizeVerdict::Ask},
      {"all in, the estimate too big", tally(10, 5, 5000), 9999, SizeVerdict::TooBig},
      {"those measured so far already too big", tally(3, 3, 3000), 2999, SizeVerdict::TooBig},
      {"an estimate so far too big is no reason yet", tally(3, 3, 3000), 9999, SizeVerdict::Wait},
      {"no length anywhere: ask without a size", tally(10, 0, 0), 0, SizeVerdict::Ask},
      {"free space not known", tally(10, 10, 1u << 30), unknown, SizeVerdict::Ask},
      {"a failure first", tally(3, 3, 3000, DownloadFailure::NotOnServer), 0, SizeVerdict::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(judgeSize(c.tally, c.free), c.verdict);
  }
}
