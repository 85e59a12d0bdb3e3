#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/files.h"
#include "temp_dir.h"

using engine::SettingsStore;

TEST(SettingsStore, ValuesRoundTripByTypeAndSurviveReopening) {
  TempDir dir;
  const std::string db = dir.file("settings.db");
  {
    SettingsStore store(db);
    ASSERT_TRUE(store.isOpen());
    EXPECT_TRUE(store.getBoolForKey("tajweed", true));
    EXPECT_EQ(store.getIntegerForKey("translation", 27), 27);
    EXPECT_FLOAT_EQ(store.getFloatForKey("zoom", 1.5f), 1.5f);
    EXPECT_EQ(store.getStringForKey("server", "none"), "none");

    store.setBoolForKey("tajweed", false);
    store.setIntegerForKey("translation", -40);
    store.setFloatForKey("zoom", 0.85f);
    // Quotes and SQL in a value must be stored as plain text and come back unchanged.
    store.setStringForKey("server", "http://127.0.0.1:8000/ ' \"; DROP TABLE settings; --");
    // Pending writes are seen before they are flushed.
    EXPECT_EQ(store.getIntegerForKey("translation", 0), -40);
    ASSERT_TRUE(store.flush());
  }
  SettingsStore reopened(db);
  EXPECT_FALSE(reopened.getBoolForKey("tajweed", true));
  EXPECT_EQ(reopened.getIntegerForKey("translation", 0), -40);
  EXPECT_FLOAT_EQ(reopened.getFloatForKey("zoom", 0), 0.85f);
  EXPECT_EQ(reopened.getStringForKey("server", ""), "http://127.0.0.1:8000/ ' \"; DROP TABLE settings; --");
  EXPECT_EQ(reopened.getIntegerForKey("absent", 7), 7);
  // A value of another type that means nothing for the asked type gives the default.
  EXPECT_EQ(reopened.getIntegerForKey("server", 9), 9);
  // A number does have a meaning as text, so here the stored value is converted and the default is
  // not used.
  EXPECT_EQ(reopened.getStringForKey("translation", ""), "-40");
}

TEST(SettingsStore, StoresInTheWritableDirectoryInAPlainTable) {
  TempDir dir;
  engine::FileUtils::getInstance()->setWritablePath(dir.path());
  // The shared instance is dropped after the path is set, so that the next getInstance opens its
  // file in the new directory.
  SettingsStore::resetInstance();
  SettingsStore::getInstance()->setIntegerForKey("fontSize", 3);
  ASSERT_TRUE(SettingsStore::getInstance()->flush());
  SettingsStore::resetInstance();

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(dir.file("settings.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'fontSize'", -1, &query, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(query, 0), 3);
  // The statement must be finalized first: sqlite3_close refuses to close a connection that still
  // has one.
  sqlite3_finalize(query);
  sqlite3_close(db);
}

TEST(SettingsStore, CorruptFileIsMovedAsideAndAFreshStoreStarts) {
  TempDir dir;
  const std::string db = dir.file("settings.db");
  std::ofstream(db) << "this is not a database, just some bytes that were left here";
  {
    SettingsStore store(db);
    ASSERT_TRUE(store.isOpen());
    EXPECT_EQ(store.getIntegerForKey("translation", 27), 27);
    store.setIntegerForKey("translation", 40);
    EXPECT_TRUE(store.flush());
  }
  EXPECT_TRUE(std::filesystem::exists(db + ".corrupt"));
  // Opening once more must find 40, which shows that the replacement file is a valid database of
  // its own.
  EXPECT_EQ(SettingsStore(db).getIntegerForKey("translation", 0), 40);
}

// A child sets several keys to the same round number and flushes, over and over, and reports
// each completed flush through a pipe; it is killed mid-series. The store must hold one whole
// round: the last reported, or the one whose flush was in flight.
TEST(SettingsStore, KilledWriterLeavesExactlyOneFlushedState) {
  TempDir dir;
  const std::string db = dir.file("settings.db");
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    // The child opens the store itself after the fork, because an SQLite connection must not be
    // carried across one.
    SettingsStore store(db);
    for (int round = 1; round < 1000000; ++round) {
      store.setIntegerForKey("round", round);
      store.setStringForKey("text", "round " + std::to_string(round));
      store.setFloatForKey("half", round / 2.0f);
      store.setBoolForKey("odd", round % 2 == 1);
      for (int slot = 0; slot < 16; ++slot) store.setIntegerForKey("slot" + std::to_string(slot), round);
      // _exit leaves at once, without running the test framework's or the parent's exit handlers
      // in the child.
      if (!store.flush()) _exit(3);
      // A round is reported only after its flush succeeded. So small a pipe write is atomic, so
      // the kill can't leave half a number.
      if (write(pipeFds[1], &round, sizeof round) != sizeof round) _exit(4);
    }
    _exit(0);
  }
  // While the parent held a write end open, the read loop after the kill would never reach the end
  // of the pipe.
  close(pipeFds[1]);
  int lastReported = 0;
  while (lastReported < 40) ASSERT_EQ(read(pipeFds[0], &lastReported, sizeof lastReported), sizeof lastReported);
  // A random pause moves the kill to any point of a flush, not just its start.
  std::this_thread::sleep_for(std::chrono::microseconds(std::random_device()() % 3000));
  kill(child, SIGKILL);
  int status = 0;
  // Once the child has been waited for, it is gone and its file locks with it, so the store can be
  // opened below.
  waitpid(child, &status, 0);
  // Rules out a child that ended by itself, for example with code 3 after a failed flush.
  ASSERT_TRUE(WIFSIGNALED(status));
  // Rounds reported between the last read and the kill are still in the pipe and have to be
  // counted.
  int round = 0;
  while (read(pipeFds[0], &round, sizeof round) == sizeof round) lastReported = round;
  close(pipeFds[0]);

  SettingsStore store(db);
  ASSERT_TRUE(store.isOpen());
  int stored = store.getIntegerForKey("round", -1);
  // If 57 was reported last, 58 may be stored too: the kill can fall between the end of a flush
  // and its report.
  EXPECT_TRUE(stored == lastReported || stored == lastReported + 1) << stored << " vs " << lastReported;
  EXPECT_EQ(store.getStringForKey("text", ""), "round " + std::to_string(stored));
  EXPECT_FLOAT_EQ(store.getFloatForKey("half", -1), stored / 2.0f);
  // The default is the opposite of the expected value, so a missing key fails as well.
  EXPECT_EQ(store.getBoolForKey("odd", stored % 2 == 0), stored % 2 == 1);
  for (int slot = 0; slot < 16; ++slot) EXPECT_EQ(store.getIntegerForKey("slot" + std::to_string(slot), -1), stored);
}

// The data folder deleted while the app runs: the next flush makes it again with every setting,
// those flushed before the deletion and the new ones.
TEST(SettingsStore, ADataFolderDeletedWhileOpenIsMadeAgainWithEverySetting) {
  TempDir dir;
  const std::string folder = dir.file("data"), db = folder + "/settings.db";
  std::filesystem::create_directories(folder);
  {
    SettingsStore store(db);
    store.setIntegerForKey("translation", 33);
    ASSERT_TRUE(store.flush());
    std::filesystem::remove_all(folder);
    store.setFloatForKey("zoom", 1.25f);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(store.canSave());
    store.setBoolForKey("tajweed", false);
    EXPECT_TRUE(store.flush());
  }
  SettingsStore reopened(db);
  EXPECT_EQ(reopened.getIntegerForKey("translation", 0), 33);
  EXPECT_FLOAT_EQ(reopened.getFloatForKey("zoom", 0), 1.25f);
  EXPECT_FALSE(reopened.getBoolForKey("tajweed", true));
}
