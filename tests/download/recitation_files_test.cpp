// Recitation files already in the data directory's audio folder: one the player cannot play
// (damaged, cut off, empty, a saved error page) counts as missing and is fetched again, and one
// replaced after it passed the check is checked again rather than trusted from before; the server
// they come from is a stored http or https address.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "download/recitation_downloader.h"
#include "engine/platform/files.h"
#include "engine/platform/http.h"
#include "engine/platform/settings_store.h"
#include "engine/run/test_support.h"
#include "reader_state.h"
#include "test_http_server.h"
#include "tone_mp3.h"

namespace fs = std::filesystem;

namespace {

class RecitationFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::testing::initHeadless();
    // The player finds recitation files in the writable directory, as the app sets it up.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({"", "res", files->getWritablePath()});
    state = std::make_unique<testsupport::ReaderState>();
    fetcher = std::make_unique<RecitationDownloader>(*engine::SettingsStore::getInstance(), state->globals);
    needed = fetcher->neededFiles();
    ASSERT_GT(needed.size(), 6u);
    folder = files->getWritablePath() + "audio/";
    fs::remove_all(folder);
    fs::create_directories(folder);
    whole = engine::testing::makeTempDir() + "whole.mp3";
    ASSERT_TRUE(testsupport::writeToneMp3(whole, 0.5));
    wholeBytes = testsupport::readWholeFile(whole);
    for (const std::string& file : needed) fs::copy_file(whole, folder + file);
  }

  void TearDown() override {
    fetcher->cancel();
    fetcher.reset();
  }

  void write(const std::string& file, const std::string& bytes) {
    std::ofstream(folder + file, std::ios::binary | std::ios::trunc) << bytes;
  }

  std::unique_ptr<testsupport::ReaderState> state;
  std::unique_ptr<RecitationDownloader> fetcher;
  std::vector<std::string> needed;
  std::string folder, whole, wholeBytes;
};

TEST_F(RecitationFiles, AFileThePlayerCannotPlayIsMissingAndFetchedAgain) {
  struct Damage {
    const char* name;
    std::string bytes;
  };
  const Damage damages[] = {
      {"cut off after half its frames", wholeBytes.substr(0, wholeBytes.size() / 2)},
      {"cut inside its first frame", wholeBytes.substr(0, 300)},
      {"empty", ""},
      {"an error page saved in its place", "<!DOCTYPE html>\n<html><body>Not found</body></html>\n"},
      {"overwritten with zeros", std::string(wholeBytes.size(), '\0')},
  };
  std::vector<std::string> damaged;
  for (std::size_t i = 0; i < std::size(damages); ++i) {
    damaged.push_back(needed[i + 1]);
    write(damaged.back(), damages[i].bytes);
  }
  const std::vector<std::string> missing = fetcher->missingFiles();
  for (std::size_t i = 0; i < std::size(damages); ++i) {
    EXPECT_NE(std::find(missing.begin(), missing.end(), damaged[i]), missing.end()) << damages[i].name;
  }
  EXPECT_EQ(missing, damaged) << "the whole files are not offered";

  // Fetched again from a server that has them whole, in place of the damaged ones.
  const std::string served = engine::testing::makeTempDir();
  for (const std::string& file : needed) fs::copy_file(whole, served + file);
  testsupport::TestHttpServer server(served);
  fetcher->setServerUrl(server.baseUrl());
  ASSERT_TRUE(fetcher->start(missing));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (fetcher->isRunning() && std::chrono::steady_clock::now() < deadline) {
    engine::HttpClient::getInstance()->poll();
    fetcher->update();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_FALSE(fetcher->isRunning());
  EXPECT_EQ(server.requestedPaths().size(), damaged.size());
  for (const std::string& file : damaged) EXPECT_EQ(testsupport::readWholeFile(folder + file), wholeBytes) << file;
  EXPECT_TRUE(fetcher->missingFiles().empty());
}

TEST_F(RecitationFiles, AFileReplacedAfterItPassedIsCheckedAgain) {
  const std::string file = needed[3];
  ASSERT_TRUE(fetcher->missingFiles().empty()) << "every file passes, and is remembered as passed";
  // Either half of what tells a file from the one checked before is enough on its own.
  struct Replacement {
    const char* name;
    std::string bytes;
    std::chrono::seconds laterBy;  // its time of last change, against the file it replaces
  };
  const Replacement replacements[] = {
      {"by a copy cut off, its time kept (as cp -p leaves it)", wholeBytes.substr(0, wholeBytes.size() / 2),
       std::chrono::seconds(0)},
      {"by damaged bytes of the same size, a second later", std::string(wholeBytes.size(), '\0'),
       std::chrono::seconds(1)},
  };
  for (const Replacement& r : replacements) {
    SCOPED_TRACE(r.name);
    const fs::file_time_type before = fs::last_write_time(folder + file);
    write(file, r.bytes);
    fs::last_write_time(folder + file, before + r.laterBy);
    EXPECT_EQ(fetcher->missingFiles(), std::vector<std::string>{file});
    write(file, wholeBytes);
    EXPECT_TRUE(fetcher->missingFiles().empty()) << "whole again";
  }
}

TEST_F(RecitationFiles, TheServerIsAStoredHttpAddressAndAnyOtherCountsAsNone) {
  write(needed[2], "");
  for (const char* stored : {"", "notaurl", "file:///srv/audio/", "ftp://files.example/", "http://"}) {
    SCOPED_TRACE(stored);
    engine::SettingsStore::getInstance()->setStringForKey("recitationserver", stored);
    EXPECT_EQ(fetcher->getServerUrl(), "");
    EXPECT_FALSE(fetcher->start({needed[2]})) << "nothing is fetched";
  }
  fetcher->setServerUrl("https://files.example/recitation");
  EXPECT_EQ(engine::SettingsStore::getInstance()->getStringForKey("recitationserver", ""),
            "https://files.example/recitation");
  EXPECT_EQ(fetcher->getServerUrl(), "https://files.example/recitation/");
}

}  // namespace
