// Getting the recitation through the app: the question, the fetch from a server on 127.0.0.1 under
// the download overlay, playing once all files are there; cancelling and resuming; failures.
#include <chrono>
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
    fetcher = RecitationDownloader::getInstance();
    needed = fetcher->neededFiles();
    audioFolder = engine::FileUtils::getInstance()->getWritablePath() + "audio";
    served = engine::testing::makeTempDir();
    ASSERT_TRUE(audio_fixtures::makeToneFiles(served, needed, 0.3));
    openReadingPage();
    tap("Panel_2/Image_4/Button_7");
    waitForAnimations();
  }

  void TearDown() override {
    fetcher->cancel();
    settle();  // no answer of this test may arrive in the next one
    AppFixture::TearDown();
  }

  // Frames, with real time between them for the server, until `done` holds or 20 s have passed.
  bool runUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      engine::testing::stepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  void settle() {
    runUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
  }

  // The play button, and yes to the question that follows.
  void playAndAgree() {
    tap("Panel_4/Button_8");
    waitSeconds(0.4f);
    ASSERT_TRUE(DialogUtils::getInstance()->isDialogOpen());
    tapAt(centreOf(DialogUtils::getInstance()->getCurrentDialog()->getButton(1)));
    waitSeconds(0.6f);
  }

  bool overlayShown() const { return scene->loadingLayer->isVisible(); }

  // The files in the data directory's audio folder; every one of them must be whole audio.
  std::set<std::string> storedFiles() const {
    std::set<std::string> names;
    if (!fs::exists(audioFolder)) return names;
    for (const auto& entry : fs::directory_iterator(audioFolder)) {
      const std::string name = entry.path().filename().string();
      EXPECT_GT(engine::probeDurationSeconds(entry.path().string()), 0) << name << " is not whole audio";
      names.insert(name);
    }
    return names;
  }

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

  tap("Panel_4/Button_8");
  waitSeconds(0.4f);
  ASSERT_TRUE(DialogUtils::getInstance()->isDialogOpen());
  EXPECT_TRUE(showsText("Unduh Murattal"));
  EXPECT_TRUE(showsText("Unduh murattal " + GlobalVariables::getInstance()->featuredSurahEntity->name + " (" + total +
                        " berkas)?"));
  EXPECT_EQ(scene->nodes.audioPlayPause->getTag(), 0) << "nothing plays before the answer";
  tapAt(centreOf(DialogUtils::getInstance()->getCurrentDialog()->getButton(1)));
  waitSeconds(0.6f);

  // Progress as "done / total" on the overlay, with its Cancel button, until all have arrived.
  std::set<std::string> progressShown;
  ASSERT_TRUE(runUntil([&] {
    const std::string text = scene->loadingLabel->getString();
    if (overlayShown()) {
      EXPECT_TRUE(scene->recitationCancel->isVisible());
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
  EXPECT_EQ(scene->nodes.audioPlayPause->getTag(), 1);
  ASSERT_TRUE(runUntil([&] { return audio->currentFile() == "audio/" + needed[1]; }));
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(scene->bacaQuranData->selectedIndex, 0);
}

TEST_F(RecitationFetch, CancelKeepsOnlyWholeFilesAndTheNextPlayFetchesTheRest) {
  testsupport::TestHttpServer server(served);
  fetcher->setServerUrl(server.baseUrl());
  playAndAgree();
  ASSERT_TRUE(runUntil([&] { return scene->loadingLabel->getString().rfind("20 / ", 0) == 0 || !overlayShown(); }));
  ASSERT_TRUE(overlayShown());
  tapAt(centreOf(scene->recitationCancel));
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(fetcher->isRunning());
  settle();
  EXPECT_EQ(scene->nodes.audioPlayPause->getTag(), 0);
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
  tap("Panel_4/Button_8");
  waitSeconds(0.4f);
  EXPECT_TRUE(showsText("Unduh murattal " + GlobalVariables::getInstance()->featuredSurahEntity->name + " (" +
                        std::to_string(rest.size()) + " berkas)?"));
  tapAt(centreOf(DialogUtils::getInstance()->getCurrentDialog()->getButton(1)));
  waitSeconds(0.6f);
  ASSERT_TRUE(runUntil([&] { return !overlayShown(); }));
  const std::vector<std::string> all = server.requestedPaths();
  const std::vector<std::string> wanted = requestsFor(rest);
  EXPECT_EQ(std::multiset<std::string>(all.begin() + before, all.end()),
            std::multiset<std::string>(wanted.begin(), wanted.end()))
      << "only the rest, each once";
  EXPECT_EQ(storedFiles().size(), needed.size());
  EXPECT_EQ(scene->nodes.audioPlayPause->getTag(), 1);
}

// Each failure: a toast with its cause, the overlay gone, nothing playing; the whole files fetched
// before it stay, and the bad one is not stored.
TEST_F(RecitationFetch, AFailureTellsItsCauseAndKeepsTheFilesFetched) {
  const std::string bad = needed[10];
  struct Case {
    const char* name;
    std::function<void()> breakServer;
    std::string toast;
  };
  const std::vector<Case> cases = {
      {"not on the server", [&] { fs::remove(served + "/" + bad); }, "Berkas murattal tidak ada di server (404)"},
      {"a page instead of audio",
       [&] { std::ofstream(served + "/" + bad) << "<!DOCTYPE html>\n<html><body>Sign in</body></html>\n"; },
       "Server mengirim berkas yang bukan audio"},
      {"no server", [] {}, "Server murattal tidak dapat dihubungi. Periksa koneksi internet Anda."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(audioFolder);
    ASSERT_TRUE(audio_fixtures::makeToneFiles(served, {bad}, 0.3));
    c.breakServer();
    testsupport::TestHttpServer server(served);
    const bool reachable = c.toast.find("dihubungi") == std::string::npos;
    fetcher->setServerUrl(reachable ? server.baseUrl()
                                    : "http://127.0.0.1:" + std::to_string(testsupport::freePort()) + "/");
    playAndAgree();
    ASSERT_TRUE(runUntil([&] { return !overlayShown(); }));
    waitSeconds(0.3f);
    EXPECT_TRUE(showsText(c.toast));
    EXPECT_FALSE(fetcher->isRunning());
    EXPECT_EQ(scene->nodes.audioPlayPause->getTag(), 0);
    settle();
    const std::set<std::string> kept = storedFiles();
    EXPECT_FALSE(kept.count(bad));
    for (std::size_t i = 0; reachable && needed[i] != bad; ++i) EXPECT_TRUE(kept.count(needed[i])) << needed[i];
    waitSeconds(3.5f);  // the toast goes
  }
}

// The headless program itself, in English: --recitation-server stores the server, and a script of
// what a user does (play, yes, wait) gets the whole recitation and starts it.
TEST_F(RecitationFetch, TheOptionStoresTheServerAndTheProgramFetchesAndPlays) {
  const std::string dir = engine::testing::makeTempDir(), data = dir + "data";
  const std::string surahName = GlobalVariables::getInstance()->featuredSurahEntity->name;
  testsupport::TestHttpServer server(served);

  std::ofstream(dir + "run.script") << "wait 2\ntap Panel_2/Button_to_surah\nwait 1\ntap Panel_2/Image_4/Button_7\n"
                                       "wait 1\ntap Panel_4/Button_8\nwait 0.4\n"
                                    << "dump " << dir << "question.json\n"
                                    << "tap-text Yes\nwait 0.6\n";
  {
    std::ofstream script(dir + "run.script", std::ios::app);
    for (int i = 0; i < 200; ++i) script << "sleep 0.01\nwait 0.05\n";  // real time for the server
    script << "dump " << dir << "playing.json\n";
  }
  const int code =
      testsupport::runProgram({QR_APP_BINARY, "--headless", "--verbose", "--lang", "en", "--data-dir", data,
                               "--recitation-server", server.baseUrl(), "--script", dir + "run.script"},
                              dir + "app.log");
  ASSERT_EQ(code, 0) << testsupport::readWholeFile(dir + "app.log");

  EXPECT_NE(testsupport::readWholeFile(dir + "question.json")
                .find("Download the recitation of " + surahName + " (" + std::to_string(needed.size()) + " files)?"),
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
