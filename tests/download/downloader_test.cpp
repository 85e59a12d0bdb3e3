// The download manager against real HTTP servers on 127.0.0.1: python3's static file server for
// the normal case and a fault-injecting one for every way a server can let the download down.
#include "download/downloader.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/platform/settings_store.h"
#include "engine/run/test_support.h"
#include "reader_state.h"
#include "state/functions.h"
#include "test_http_server.h"
#include "write_file.h"

namespace fs = std::filesystem;
using testsupport::PythonFileServer;
using testsupport::TestHttpServer;
using Fault = TestHttpServer::Fault;

namespace {

// Writes down every report in order.
class Recorder : public DownloaderDelegate {
 public:
  void downloadStart() override { events.push_back("start"); }
  void downloadStatusChange(std::string message) override { events.push_back("status: " + message); }
  void downloadError(std::string message) override { events.push_back("error: " + message); }
  void downloadCanceled() override { events.push_back("cancel"); }
  void downloadFinish(int kind) override {
    events.push_back("finish " + std::to_string(kind));
    finished = downloader->translationId;
  }
  std::vector<std::string> events;
  const Downloader* downloader = nullptr;
  int finished = 0;  // the translation of the job that finished last
};

class DownloaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::initHeadless();
    state = std::make_unique<testsupport::ReaderState>();
    globals = &state->globals;
    downloader = std::make_unique<Downloader>(*engine::SettingsStore::getInstance(), *globals, state->strings);
    writable = engine::FileUtils::getInstance()->getWritablePath();
    fs::remove_all(writable + "Zorvani");
    globals->settings.translation = 27;
    globals->saveSetting();
    downloader->state = Downloader::STATE_IDLE;
    downloader->delegate = &recorder;
    recorder.downloader = downloader.get();
    surahCode = Functions::zeroPad(globals->featuredSurah, 3);
    serverRoot = engine::testing::makeTempDir();
  }

  void TearDown() override {
    settle();  // no request of this test may complete in the next one
    downloader->delegate = nullptr;
    engine::HttpClient::getInstance()->setLowSpeedLimit(1, 10);
  }

  // A translation of the featured surah as stored: one line per ayah.
  std::vector<uint8_t> storedTranslationBody() const {
    std::string body;
    for (int ayah = 1; ayah <= globals->featuredSurahEntity->ayahCount; ++ayah)
      body += "ayah " + std::to_string(ayah) + "\n";
    return std::vector<uint8_t>(body.begin(), body.end());
  }

  // A translation of the featured surah in the served tree: one line per ayah.
  std::string serveTranslation(int serverFolder) {
    std::string body;
    for (int ayah = 1; ayah <= globals->featuredSurahEntity->ayahCount; ++ayah) {
      body +=
          "Ayat " + std::to_string(ayah) + " dalam terjemahan " + std::to_string(serverFolder) + " \xE2\x80\x94 ok\n";
    }
    const std::string folder = serverRoot + "zorvanifiles/" + std::to_string(serverFolder);
    fs::create_directories(folder);
    std::FILE* file = std::fopen((folder + "/" + surahCode + ".dat").c_str(), "wb");
    std::fwrite(body.data(), 1, body.size(), file);
    std::fclose(file);
    return body;
  }

  // Runs the HTTP client like the frame loop does until nothing is pending, then a few more
  // polls to catch any report that should not come.
  void settle() {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (client->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
      client->poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (int i = 0; i < 5; ++i) client->poll();
    engine::AutoreleasePool::drain();
  }

  std::string localFile(int id) const {
    return writable + "Zorvani/trans/" + std::to_string(id) + "/" + surahCode + ".dat";
  }

  std::vector<std::string> filesIn(int id) const {
    std::vector<std::string> names;
    const fs::path folder = writable + "Zorvani/trans/" + std::to_string(id);
    if (fs::exists(folder)) {
      for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    }
    return names;
  }

  // The translation the next start reads: an absent key is the default, 27.
  static int storedTranslation() { return engine::SettingsStore::getInstance()->getIntegerForKey("translation", 27); }

  std::string statusReport() const {
    const std::string text = state->strings.getString("downloading_translation");
    return "status: " + i18n::fillIn(text, "surah", globals->featuredSurahEntity->name);
  }

  std::unique_ptr<testsupport::ReaderState> state;
  GlobalVariables* globals = nullptr;
  std::unique_ptr<Downloader> downloader;
  Recorder recorder;
  std::string writable, surahCode, serverRoot;
};

// Whether the translation is taken into use is for the listener to decide: the setting stays.
TEST_F(DownloaderTest, DownloadsAMissingTranslationAndStoresItLeavingTheSettingToItsListener) {
  // The server numbers its folders from 0: id 1 comes from folder 0 and is kept in folder 1.
  const std::string body = serveTranslation(0);
  PythonFileServer server(serverRoot);
  ASSERT_TRUE(server.started());
  downloader->setBaseUrl(server.baseUrl());

  EXPECT_EQ(downloader->startDownloadTranslation(1), 1);
  EXPECT_EQ(downloader->state, Downloader::STATE_TRANSLATION);
  settle();

  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", statusReport(), "finish 2"}));
  EXPECT_EQ(testsupport::readWholeFile(localFile(1)), body);
  EXPECT_EQ(filesIn(1), std::vector<std::string>{surahCode + ".dat"}) << "no temporary file stays behind";
  EXPECT_EQ(downloader->state, Downloader::STATE_IDLE);
  EXPECT_EQ(recorder.finished, 1);
  EXPECT_EQ(globals->settings.translation, 27);
  EXPECT_EQ(storedTranslation(), 27);
  EXPECT_TRUE(downloader->checkTranslationFileAvailable(1));
}

TEST_F(DownloaderTest, AFailedDownloadLeavesNothingAndTheSameJobSucceedsOnceTheServerRecovers) {
  const int id = 8;
  const std::string body = serveTranslation(id - 1);
  TestHttpServer server(serverRoot);
  ASSERT_TRUE(server.started());
  downloader->setBaseUrl(server.baseUrl());
  engine::HttpClient::getInstance()->setLowSpeedLimit(1, 1);

  // Each cause reports the key of its own message.
  const std::string longLine = std::string(20000, 'a') + "\n" + body;
  const std::size_t usualCap = engine::HttpClient::getInstance()->getMaxBodySize();
  const struct {
    const char* name;
    Fault fault;
    const char* report;
    std::string served = "";  // in place of the translation's file
    std::size_t bodyCap = 0;  // the client's, for this case
  } cases[] = {
      {"404", Fault::NotFound, "error: download_not_found"},
      {"500", Fault::ServerError, "error: connect_fail"},
      {"cut-off body", Fault::CutOffBody, "error: connect_fail"},
      {"HTML with 200", Fault::HtmlPage, "error: download_not_translation"},
      {"too few lines", Fault::FewLines, "error: download_not_translation"},
      {"invalid UTF-8", Fault::InvalidUtf8, "error: download_not_translation"},
      {"no answer", Fault::NoAnswer, "error: download_stalled"},
      {"larger than the cap", Fault::None, "error: download_too_large", "", 1024},
      {"a line past the bound", Fault::None, "error: download_not_translation", longLine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.setFault(c.fault);
    testsupport::writeFile(serverRoot + "zorvanifiles/7/" + surahCode + ".dat", c.served.empty() ? body : c.served);
    engine::HttpClient::getInstance()->setMaxBodySize(c.bodyCap ? c.bodyCap : usualCap);
    recorder.events.clear();
    EXPECT_EQ(downloader->startDownloadTranslation(id), 1);
    settle();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", statusReport(), c.report}));
    EXPECT_EQ(downloader->state, Downloader::STATE_IDLE);
    EXPECT_EQ(downloader->statusText, "download failed");
    EXPECT_TRUE(filesIn(id).empty()) << "neither the file nor a temporary one";
    EXPECT_FALSE(downloader->checkTranslationFileAvailable(id));
    EXPECT_EQ(globals->settings.translation, 27);
    EXPECT_EQ(storedTranslation(), 27);
  }

  server.setFault(Fault::None);
  testsupport::writeFile(serverRoot + "zorvanifiles/7/" + surahCode + ".dat", body);
  engine::HttpClient::getInstance()->setMaxBodySize(usualCap);
  recorder.events.clear();
  EXPECT_EQ(downloader->startDownloadTranslation(id), 1);
  settle();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", statusReport(), "finish 2"}));
  EXPECT_EQ(testsupport::readWholeFile(localFile(id)), body);
  EXPECT_EQ(recorder.finished, id);
  const std::string expectedPath = "/zorvanifiles/" + std::to_string(id - 1) + "/" + surahCode + ".dat";
  for (const std::string& path : server.requestedPaths()) EXPECT_EQ(path, expectedPath);
  EXPECT_EQ(server.requestedPaths().size(), std::size(cases) + 1) << "one request per job";
}

TEST_F(DownloaderTest, AFileThatCannotBeWrittenIsReportedLikeAFailedRequest) {
  serveTranslation(7);
  TestHttpServer server(serverRoot);
  downloader->setBaseUrl(server.baseUrl());
  fs::create_directories(localFile(8) + "/blocked");  // a folder where the file should go

  EXPECT_EQ(downloader->startDownloadTranslation(8), 1);
  settle();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", statusReport(), "error: download_cannot_save"}));
  EXPECT_EQ(filesIn(8), std::vector<std::string>{surahCode + ".dat"}) << "no temporary file stays behind";
  EXPECT_TRUE(fs::is_directory(localFile(8)));
  EXPECT_EQ(storedTranslation(), 27);
}

TEST_F(DownloaderTest, AFileLargerThanTheProcessMayWriteIsReportedAsNoSpace) {
  serveTranslation(7);
  TestHttpServer server(serverRoot);
  downloader->setBaseUrl(server.baseUrl());
  EXPECT_EQ(downloader->startDownloadTranslation(8), 1);

  // Only the file's own write runs under the limit: the settings were stored when the request went out.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  settle();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", statusReport(), "error: download_no_space"}));
  EXPECT_TRUE(filesIn(8).empty()) << "neither the file nor a temporary one";
  EXPECT_EQ(storedTranslation(), 27);
}

TEST_F(DownloaderTest, APresentTranslationSendsNoRequestAndFinishesAtOnce) {
  TestHttpServer server(serverRoot);
  downloader->setBaseUrl(server.baseUrl());
  downloader->ensureTranslationFolder(12);
  ASSERT_TRUE(engine::FileUtils::getInstance()->writeFileAtomically(localFile(12), storedTranslationBody()));

  EXPECT_EQ(downloader->startDownloadTranslation(12), 0);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", "finish 2"}));
  EXPECT_EQ(downloader->state, Downloader::STATE_IDLE);
  EXPECT_EQ(recorder.finished, 12);
  settle();
  EXPECT_TRUE(server.requestedPaths().empty());
  EXPECT_EQ(recorder.events.size(), 2u);
}

TEST_F(DownloaderTest, AStartWhileAJobRunsDoesNothing) {
  const std::string body = serveTranslation(31);
  serveTranslation(63);
  TestHttpServer server(serverRoot);
  downloader->setBaseUrl(server.baseUrl());

  EXPECT_EQ(downloader->startDownloadTranslation(32), 1);
  const std::vector<std::string> reportsOfTheJob = recorder.events;
  EXPECT_EQ(downloader->startDownloadTranslation(64), 0);
  EXPECT_EQ(recorder.events, reportsOfTheJob) << "no report for the refused start";
  settle();

  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", statusReport(), "finish 2"}));
  EXPECT_EQ(testsupport::readWholeFile(localFile(32)), body);
  EXPECT_FALSE(fs::exists(localFile(64)));
  EXPECT_EQ(recorder.finished, 32);
  EXPECT_EQ(server.requestedPaths().size(), 1u);
}

TEST_F(DownloaderTest, ACancelledJobStoresNothingAndALateResponseNeverBecomesTheNextJobsFile) {
  const std::string first = serveTranslation(31);
  const std::string second = serveTranslation(63);
  TestHttpServer server(serverRoot);
  downloader->setBaseUrl(server.baseUrl());

  // Cancelled, then left alone: its successful response is dropped.
  EXPECT_EQ(downloader->startDownloadTranslation(32), 1);
  downloader->cancelDownload();
  settle();
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"start", statusReport(), "cancel"}));
  EXPECT_FALSE(fs::exists(localFile(32)));
  EXPECT_EQ(storedTranslation(), 27);

  // Cancelled and at once replaced by another job: both responses arrive while the second runs.
  recorder.events.clear();
  EXPECT_EQ(downloader->startDownloadTranslation(32), 1);
  downloader->cancelDownload();
  EXPECT_EQ(downloader->startDownloadTranslation(64), 1);
  settle();
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"start", statusReport(), "cancel", "start", statusReport(), "finish 2"}));
  EXPECT_EQ(testsupport::readWholeFile(localFile(64)), second);
  EXPECT_FALSE(fs::exists(localFile(32)));
  EXPECT_EQ(recorder.finished, 64);
}

TEST_F(DownloaderTest, AvailabilityOfShippedMissingAndPresentTranslations) {
  EXPECT_TRUE(downloader->checkTranslationFileAvailable(27));
  EXPECT_TRUE(downloader->checkTranslationFileAvailable(40));
  EXPECT_FALSE(fs::exists(writable + "Zorvani")) << "the shipped translations touch no storage";

  for (int call = 0; call < 2; ++call) {
    EXPECT_FALSE(downloader->checkTranslationFileAvailable(5));
    EXPECT_TRUE(fs::is_directory(writable + "Zorvani/trans/5"));
    EXPECT_TRUE(filesIn(5).empty());
  }

  // A folder or an empty file in the file's place is not a translation file.
  fs::create_directories(localFile(6));
  EXPECT_FALSE(downloader->checkTranslationFileAvailable(6));
  downloader->ensureTranslationFolder(7);
  ASSERT_TRUE(engine::FileUtils::getInstance()->writeFileAtomically(localFile(7), {}));
  EXPECT_FALSE(downloader->checkTranslationFileAvailable(7));

  // Nor is one that would not pass as a download: too few lines, or not UTF-8.
  for (const std::string& junk : {std::string("x\n"), std::string(200, '\xff') + "\n"}) {
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeFileAtomically(localFile(5), {junk.begin(), junk.end()}));
    EXPECT_FALSE(downloader->checkTranslationFileAvailable(5)) << junk;
  }
  ASSERT_TRUE(engine::FileUtils::getInstance()->writeFileAtomically(localFile(5), storedTranslationBody()));
  EXPECT_TRUE(downloader->checkTranslationFileAvailable(5));
}

TEST_F(DownloaderTest, TheFileServerAddressIsAStoredSetting) {
  // An empty or unusable stored address gives the default one.
  for (const char* stored : {"", "notaurl", "file:///etc/", "ftp://files.example/", "http://"}) {
    engine::SettingsStore::getInstance()->setStringForKey("fileserver", stored);
    EXPECT_EQ(downloader->getBaseUrl(), "http://127.0.0.1:8765/") << stored;
  }
  downloader->setBaseUrl("http://files.example:8080/quran");
  EXPECT_EQ(engine::SettingsStore::getInstance()->getStringForKey("fileserver", ""), "http://files.example:8080/quran");
  EXPECT_EQ(downloader->getBaseUrl(), "http://files.example:8080/quran/");
  EXPECT_EQ(downloader->translationUrl(1, 18), "http://files.example:8080/quran/zorvanifiles/0/018.dat");
  EXPECT_EQ(downloader->translationFilePath(1, 18), writable + "Zorvani/trans/1/018.dat");
}

}  // namespace
