// Getting the recitation through the app: the question, the fetch from a server on 127.0.0.1 under
// the download overlay, playing once all files are there; cancelling and resuming; failures.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app_fixture.h"
#include "app_process.h"
#include "audio_fixtures.h"
#include "dialogs/dialog_utils.h"
#include "download/recitation_downloader.h"
#include "engine/platform/audio/audio.h"
#include "engine/platform/audio/audio_decode.h"
#include "engine/platform/http.h"
#include "engine/platform/settings_store.h"
#include "test_http_server.h"

namespace fs = std::filesystem;

namespace {

class RecitationFetch : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    fetcher = &app().recitation;
    needed = fetcher->neededFiles();
    audioFolder = engine::FileUtils::getInstance()->getWritablePath() + "audio";
    served = engine::testing::makeTempDir();
    ASSERT_TRUE(audio_fixtures::makeToneFiles(served, needed, 0.3));
    openReadingPage();
    tap("Panel_2/Image_4/Button_7");
    waitForAnimations();
  }

  void TearDown() override {
    // Cancelling comes first so that no further files are requested, and draining needs the app
    // still up because it steps frames. The base teardown therefore has to be last.
    fetcher->cancel();
    settle();  // no answer of this test may arrive in the next one
    AppFixture::TearDown();
  }

  void settle() {
    runUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
  }

  // The play button, and yes to the question that follows.
  void playAndAgree() {
    playUntilAnswered();
    ASSERT_TRUE(app().dialogs.isDialogOpen());
    answerDialog(1);
  }

  // The play button, then frames until the server's answers to the size query are in: a dialog
  // or a toast has come, and the overlay has gone.
  void playUntilAnswered() {
    tap("Panel_4/Button_8");
    EXPECT_TRUE(runUntil([&] { return !overlayShown(); }));
    waitSeconds(0.4f);
  }
  void answerDialog(int button) {
    tapAt(centreOf(app().dialogs.getCurrentDialog()->getButton(button)));
    waitSeconds(0.6f);
  }

  // The size the question states for `files` of the served recitation, in megabytes.
  std::string sizeOf(const std::vector<std::string>& files) const {
    std::uintmax_t bytes = 0;
    for (const std::string& file : files) bytes += fs::file_size(served + "/" + file);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", std::max(0.1, bytes / 1e6));
    return text;
  }

  bool overlayShown() const { return scene->overlay().getLayer()->isVisible(); }

  // The files in the data directory's audio folder; every one of them must be whole audio.
  std::set<std::string> storedFiles() const {
    std::set<std::string> names;
    if (!fs::exists(audioFolder)) return names;
    for (const auto& entry : fs::directory_iterator(audioFolder)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() == ".part") continue;  // what a stopped transfer got, for the next to go on from
      EXPECT_GT(engine::probeDurationSeconds(entry.path().string()), 0) << name << " is not whole audio";
      names.insert(name);
    }
    return names;
  }

  // The server records paths with a leading slash, so a needed file "x" is looked for as "/x".
  static std::vector<std::string> requestsFor(const std::vector<std::string>& files) {
    std::vector<std::string> paths;
    for (const std::string& file : files) paths.push_back("/" + file);
    return paths;
  }

  RecitationDownloader* fetcher = nullptr;
  std::vector<std::string> needed;
  std::string audioFolder, served;
};

}  // namespace

TEST_F(RecitationFetch, AsksFetchesWithProgressThenPlaysFromTheSelectedAyah) {
  testsupport::TestHttpServer server(served);
  fetcher->setServerUrl(server.baseUrl());
  const std::string total = std::to_string(needed.size());

  // The server is asked for the size under the overlay first, one HEAD request per file.
  tap("Panel_4/Button_8");
  EXPECT_TRUE(overlayShown());
  EXPECT_TRUE(showsText("Menanyakan ukuran ke server..."));
  ASSERT_TRUE(runUntil([&] { return !overlayShown(); }));
  waitSeconds(0.4f);
  ASSERT_TRUE(app().dialogs.isDialogOpen());
  EXPECT_TRUE(showsText("Unduh Murattal"));
  EXPECT_TRUE(showsText("Unduh murattal " + app().globals.featuredSurahEntity->name + " (" + total +
                        " berkas, sekitar " + sizeOf(needed) + " MB)?"));
  const std::vector<std::string> heads = server.headRequestedPaths(), wantedHeads = requestsFor(needed);
  EXPECT_EQ(std::multiset<std::string>(heads.begin(), heads.end()),
            std::multiset<std::string>(wantedHeads.begin(), wantedHeads.end()));
  EXPECT_TRUE(server.requestedPaths().empty()) << "nothing fetched before the answer";
  EXPECT_EQ(scene->recitation().getPlayButton()->getTag(), 0) << "nothing plays before the answer";
  answerDialog(1);

  // Progress as "done / total" on the overlay, with its Cancel button, until all have arrived.
  std::set<std::string> progressShown;
  ASSERT_TRUE(runUntil([&] {
    const std::string text = scene->overlay().getStatusLabel()->getString();
    if (overlayShown()) {
      EXPECT_TRUE(scene->overlay().getCancelButton()->isVisible());
      EXPECT_NE(text.find(" / " + total), std::string::npos) << text;
      progressShown.insert(text);
    }
    return !overlayShown();
  }));
  EXPECT_GT(progressShown.size(), 2u);

  EXPECT_EQ(storedFiles(), std::set<std::string>(needed.begin(), needed.end()));
  const std::vector<std::string> requested = server.requestedPaths(), wanted = requestsFor(needed);
  EXPECT_EQ(std::multiset<std::string>(requested.begin(), requested.end()),
            std::multiset<std::string>(wanted.begin(), wanted.end()))
      << "each file once";

  // Playing starts: the formula, then ayah 1 with its item selected.
  engine::AudioEngine* audio = engine::AudioEngine::getInstance();
  EXPECT_EQ(scene->recitation().getPlayButton()->getTag(), 1);
  ASSERT_TRUE(runUntil([&] { return audio->currentFile() == "audio/" + needed[1]; }));
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(scene->reading().selectedIndex(), 0);
}

TEST_F(RecitationFetch, CancelKeepsOnlyWholeFilesAndTheNextPlayFetchesTheRest) {
  testsupport::TestHttpServer server(served);
  fetcher->setServerUrl(server.baseUrl());
  playAndAgree();
  ASSERT_TRUE(runUntil(
      [&] { return scene->overlay().getStatusLabel()->getString().rfind("20 / ", 0) == 0 || !overlayShown(); }));
  ASSERT_TRUE(overlayShown());
  tapAt(centreOf(scene->overlay().getCancelButton()));
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(fetcher->isRunning());
  settle();
  EXPECT_EQ(scene->recitation().getPlayButton()->getTag(), 0);
  EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());

  const std::set<std::string> kept = storedFiles();
  EXPECT_GE(kept.size(), 20u);
  EXPECT_LT(kept.size(), needed.size());
  std::vector<std::string> rest;
  for (const std::string& file : needed) {
    if (!kept.count(file)) rest.push_back(file);
  }
  EXPECT_EQ(fetcher->missingFiles(), rest);

  const std::size_t before = server.requestedPaths().size();
  playUntilAnswered();
  EXPECT_TRUE(showsText("Unduh murattal " + app().globals.featuredSurahEntity->name + " (" +
                        std::to_string(rest.size()) + " berkas, sekitar " + sizeOf(rest) + " MB)?"));
  answerDialog(1);
  ASSERT_TRUE(runUntil([&] { return !overlayShown(); }));
  // A transfer stopped by the cancel may reach the server late, so its file can show up twice.
  const std::vector<std::string> all = server.requestedPaths();
  const std::vector<std::string> wanted = requestsFor(rest);
  EXPECT_EQ(std::set<std::string>(all.begin() + before, all.end()), std::set<std::string>(wanted.begin(), wanted.end()))
      << "only the rest";
  EXPECT_EQ(storedFiles().size(), needed.size());
  EXPECT_EQ(scene->recitation().getPlayButton()->getTag(), 1);
}

// Each failure: its cause said, the overlay gone, nothing playing; a file the server lacks is
// found by the size query, before anything is fetched; a body that is not audio stops the fetch,
// and the whole files fetched before it stay; a server out of reach is offered a retry.
TEST_F(RecitationFetch, AFailureTellsItsCauseAndKeepsTheFilesFetched) {
  const std::string bad = needed[10];
  struct Case {
    const char* name;
    std::function<void()> breakServer;
    std::string message;
    bool fetched;  // the question came, and the fetch ran up to the bad file
    bool retry;    // the message is a question with "try again"
  };
  const std::vector<Case> cases = {
      {"not on the server", [&] { fs::remove(served + "/" + bad); }, "Berkas murattal tidak ada di server (404)", false,
       false},
      {"a page instead of audio",
       [&] { std::ofstream(served + "/" + bad) << "<!DOCTYPE html>\n<html><body>Sign in</body></html>\n"; },
       "Server mengirim berkas yang bukan audio", true, false},
      {"no server", [] {}, "Server murattal tidak dapat dihubungi. Periksa koneksi internet Anda. Coba lagi?", false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(audioFolder);
    ASSERT_TRUE(audio_fixtures::makeToneFiles(served, {bad}, 0.3));
    c.breakServer();
    testsupport::TestHttpServer server(served);
    fetcher->setServerUrl(c.retry ? "http://127.0.0.1:" + std::to_string(testsupport::freePort()) + "/"
                                  : server.baseUrl());
    if (c.fetched) {
      playAndAgree();
      ASSERT_TRUE(runUntil([&] { return !overlayShown(); }));
      waitSeconds(0.3f);
    } else {
      playUntilAnswered();
    }
    EXPECT_TRUE(showsText(c.message));
    EXPECT_EQ(app().dialogs.isDialogOpen(), c.retry);
    if (c.retry) answerDialog(2);
    EXPECT_FALSE(fetcher->isRunning());
    EXPECT_EQ(scene->recitation().getPlayButton()->getTag(), 0);
    settle();
    const std::set<std::string> kept = storedFiles();
    EXPECT_FALSE(kept.count(bad));
    if (!c.fetched) {
      EXPECT_TRUE(server.requestedPaths().empty());
    }
    for (std::size_t i = 0; c.fetched && needed[i] != bad; ++i) EXPECT_TRUE(kept.count(needed[i])) << needed[i];
    waitSeconds(3.5f);  // the toast goes
  }
}

// A server that fails in the middle of the fetch: the message asks to try again, and yes fetches
// the rest and plays. A server that never answers is told apart within the client's time limit.
TEST_F(RecitationFetch, AServerOutOfReachCanBeTriedAgain) {
  testsupport::TestHttpServer server(served);
  fetcher->setServerUrl(server.baseUrl());
  playUntilAnswered();
  ASSERT_TRUE(app().dialogs.isDialogOpen());
  server.setFault(testsupport::TestHttpServer::Fault::ServerError, 1);
  answerDialog(1);
  ASSERT_TRUE(runUntil([&] { return !overlayShown(); }));
  waitSeconds(0.4f);
  EXPECT_TRUE(showsText("Server murattal tidak dapat dihubungi. Periksa koneksi internet Anda. Coba lagi?"));
  answerDialog(1);
  ASSERT_TRUE(runUntil([&] { return !overlayShown(); }));
  EXPECT_EQ(storedFiles().size(), needed.size());
  EXPECT_EQ(scene->recitation().getPlayButton()->getTag(), 1) << "playing";
}

// The headless program itself, in English: --recitation-server stores the server, and a script of
// what a user does (play, yes, wait) gets the whole recitation and starts it.
TEST_F(RecitationFetch, TheOptionStoresTheServerAndTheProgramFetchesAndPlays) {
  const std::string dir = engine::testing::makeTempDir(), data = dir + "data";
  const std::string surahName = app().globals.featuredSurahEntity->name;
  testsupport::TestHttpServer server(served);

  std::ofstream(dir + "run.script") << "wait 2\ntap Panel_2/Button_to_surah\nwait 1\ntap Panel_2/Image_4/Button_7\n"
                                       "wait 1\ntap Panel_4/Button_8\n";
  {
    std::ofstream script(dir + "run.script", std::ios::app);
    for (int i = 0; i < 40; ++i) script << "sleep 0.01\nwait 0.05\n";  // real time for the size query
    script << "dump " << dir << "question.json\n"
           << "tap-text Yes\nwait 0.6\n";
    for (int i = 0; i < 200; ++i) script << "sleep 0.01\nwait 0.05\n";  // real time for the server
    script << "dump " << dir << "playing.json\n";
  }
  const int code =
      testsupport::runProgram({QR_APP_BINARY, "--headless", "--verbose", "--lang", "en", "--data-dir", data,
                               "--recitation-server", server.baseUrl(), "--script", dir + "run.script"},
                              dir + "app.log");
  ASSERT_EQ(code, 0) << testsupport::readWholeFile(dir + "app.log");

  EXPECT_NE(testsupport::readWholeFile(dir + "question.json")
                .find("Download the recitation of " + surahName + " (" + std::to_string(needed.size()) +
                      " files, about " + sizeOf(needed) + " MB)?"),
            std::string::npos);
  engine::SettingsStore store(data + "/settings.db");
  EXPECT_EQ(store.getStringForKey("recitationserver", ""), server.baseUrl());
  for (const std::string& file : needed) EXPECT_TRUE(fs::exists(data + "/audio/" + file)) << file;
  const std::string log = testsupport::readWholeFile(dir + "app.log");
  EXPECT_NE(log.find("recitation: all " + std::to_string(needed.size()) + " files fetched"), std::string::npos);
  // The play button shows the pause image: the recitation plays.
  const std::string playing = testsupport::readWholeFile(dir + "playing.json");
  EXPECT_NE(playing.find("\"frame\": \"pause_2-01.png\""), std::string::npos) << "the recitation plays";
}
