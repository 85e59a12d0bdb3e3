// Bookmarks kept in the settings store: through a restart, a kill, and odd stored values.
#include "state/bookmarks.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/run/test_support.h"
#include "log_capture.h"

namespace {

using Ayahs = std::vector<int>;

TEST(BookmarksTest, ToggleKeepsThemInOrderThroughARestart) {
  const std::string db = engine::testing::makeTempDir() + "settings.db";
  {
    engine::SettingsStore store(db);
    Bookmarks bookmarks(store, 18, 110);
    EXPECT_TRUE(bookmarks.ayahs().empty());
    EXPECT_TRUE(bookmarks.toggle(60));
    EXPECT_TRUE(bookmarks.toggle(10));
    EXPECT_TRUE(bookmarks.toggle(110));
    EXPECT_FALSE(bookmarks.toggle(60));  // a second toggle removes it
    EXPECT_TRUE(bookmarks.contains(10));
    EXPECT_FALSE(bookmarks.contains(60));
  }
  engine::SettingsStore store(db);
  EXPECT_EQ(store.getStringForKey("bookmarks", ""), "18:10 18:110");
  EXPECT_EQ(Bookmarks(store, 18, 110).ayahs(), (Ayahs{10, 110}));
}

// The child toggles and reports each finished toggle through a pipe, then waits to be killed
// without ending normally: every reported bookmark must be there after the kill.
TEST(BookmarksTest, AToggleSurvivesTheProcessBeingKilled) {
  const std::string db = engine::testing::makeTempDir() + "settings.db";
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    engine::SettingsStore store(db);
    Bookmarks bookmarks(store, 18, 110);
    for (int ayah : {5, 50, 105}) {
      bookmarks.toggle(ayah);
      if (write(pipeFds[1], &ayah, sizeof ayah) != sizeof ayah) _exit(4);
    }
    pause();
    _exit(0);
  }
  close(pipeFds[1]);
  int ayah = 0, reported = 0;
  while (reported < 3 && read(pipeFds[0], &ayah, sizeof ayah) == sizeof ayah) ++reported;
  close(pipeFds[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(reported, 3);
  engine::SettingsStore store(db);
  EXPECT_EQ(Bookmarks(store, 18, 110).ayahs(), (Ayahs{5, 50, 105}));
}

TEST(BookmarksTest, OddStoredValuesKeepWhatFitsAndOtherSurahs) {
  struct Case {
    const char* stored;
    Ayahs shown;
    const char* savedAfterTogglingOne;  // what the store holds once ayah 1 is toggled
    bool warns;
  };
  const Case cases[] = {
      {"", {}, "18:1", false},
      {"18:3 18:3 18:2", {2, 3}, "18:1 18:2 18:3", false},
      {"  18:7\t18:9  ", {7, 9}, "18:1 18:7 18:9", false},
      {"18:0 18:111 18:-4 18:x x:1 18 :5 18:5: 115:1 0:1 hello", {}, "18:1", true},
      {"2:255 18:1 36:1", {1}, "2:255 36:1", false},
      {"18:99999999999999999999 18:10", {10}, "18:1 18:10", true},
  };
  for (const Case& c : cases) {
    engine::SettingsStore store(engine::testing::makeTempDir() + "settings.db");
    store.setStringForKey("bookmarks", c.stored);
    testsupport::LogCapture log;
    Bookmarks bookmarks(store, 18, 110);
    EXPECT_EQ(bookmarks.ayahs(), c.shown) << c.stored;
    EXPECT_EQ(!log.warnings.empty(), c.warns) << c.stored;
    bookmarks.toggle(1);
    EXPECT_EQ(store.getStringForKey("bookmarks", ""), c.savedAfterTogglingOne) << c.stored;
  }
}

}  // namespace
