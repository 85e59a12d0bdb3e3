// The real program started again over the same data directory: the reading page opens where the
// reader left it, a stored place that does not fit opens at ayah 1, a language given with --lang
// holds from then on; the night theme comes back; relative --resources and --data-dir from another working directory; a
// resource folder whose interface atlas lacks a frame. Each case runs the headless program and
// judges it by its output, its screenshots and what it leaves in the data directory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app_process.h"
#include "engine/platform/settings_store.h"
#include "engine/run/test_support.h"
#include "screenshot_compare.h"
#include "test_http_server.h"

namespace fs = std::filesystem;

namespace {

// Opens the reading page and dumps the scene as the reader first sees it.
const char* kOpenReadingPage = "wait 3\ntap Panel_2/Button_to_surah\nwait 2\ndump {DIR}opened.json\n";
// A reader with a stored place: the app opens on the reading page by itself.
const char* kReturnToReadingPage = "wait 3\ndump {DIR}opened.json\n";

class Restart : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("LC_ALL", "C", 1);
    dir = engine::testing::makeTempDir();
    dataDir = dir + "data/";
    fs::create_directories(dataDir);
  }

  // Runs the program headless with `script` ({DIR} stands for the test's folder), from the
  // working directory `workingDir` when one is given.
  int run(std::string script, std::vector<std::string> options = {}, const std::string& workingDir = "") {
    for (std::size_t at; (at = script.find("{DIR}")) != std::string::npos;) script.replace(at, 5, dir);
    std::ofstream(dir + "run.script") << script;
    std::vector<std::string> words = {QR_APP_BINARY, "--headless", "--verbose", "--script", dir + "run.script"};
    if (options.empty()) options = {"--data-dir", dataDir};
    words.insert(words.end(), options.begin(), options.end());
    const fs::path before = fs::current_path();
    if (!workingDir.empty()) fs::current_path(workingDir);
    const int code = testsupport::runProgram(words, dir + "app.log", std::chrono::minutes(2));
    fs::current_path(before);
    output = testsupport::readWholeFile(dir + "app.log");
    return code;
  }

  // The first ayah the reading page showed when it opened: the lowest number on the badges of the
  // visible ayah items in the dump; 0 when it showed none.
  int openedAtAyah() const {
    std::ifstream in(dir + "opened.json");
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    int lowest = 0;
    std::function<void(const nlohmann::json&, bool)> visit = [&](const nlohmann::json& node, bool inItem) {
      if (!node.is_object() || !node.value("visible", false)) return;
      inItem |= node.value("kind", "") == "ayahitem";
      if (inItem && node.value("frame", "") == "ayyah_number.png") {
        for (const nlohmann::json& label : node.value("children", nlohmann::json::array())) {
          const int number = std::atoi(label.value("text", "").c_str());
          if (number > 0 && (lowest == 0 || number < lowest)) lowest = number;
        }
      }
      for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) visit(child, inItem);
    };
    visit(dump, false);
    return lowest;
  }

  // Whether the dump holds a visible node of that kind, or at that name path from the layout's root.
  static bool shows(const std::string& dumpFile, const std::string& kindOrPath) {
    std::ifstream in(dumpFile);
    const nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    bool found = false;
    std::function<void(const nlohmann::json&, const std::string&)> visit = [&](const nlohmann::json& node,
                                                                               const std::string& path) {
      if (!node.is_object() || !node.value("visible", false)) return;
      const std::string here = path.empty() ? node.value("name", "") : path + "/" + node.value("name", "");
      found |= node.value("kind", "") == kindOrPath || here.ends_with("Root_MainScene/" + kindOrPath);
      for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) visit(child, here);
    };
    visit(dump, "");
    return found;
  }

  // The first ayah of the stored reading position ("first offset selected").
  int storedFirstAyah() const { return std::atoi(storedValue("readingposition", dataDir).c_str()); }

  // The build's resources linked into a folder of the test's, without the files of res/ that
  // `leftOut` names.
  fs::path resourcesWithout(const std::function<bool(const std::string&)>& leftOut) const {
    const fs::path root(QR_TEST_RESOURCE_ROOT);
    const fs::path copy = dir + "resources";
    fs::create_directories(copy / "res");
    for (const auto& entry : fs::directory_iterator(root)) {
      if (entry.path().filename() != "res") fs::create_directory_symlink(entry.path(), copy / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(root / "res")) {
      const std::string name = entry.path().filename().string();
      if (!leftOut(name)) fs::create_symlink(entry.path(), copy / "res" / name);
    }
    return copy;
  }

  std::string storedValue(const std::string& key, const std::string& folder) const {
    engine::SettingsStore store(folder + "settings.db");
    return store.getStringForKey(key, "");
  }

  std::string dir, dataDir, output;
};

TEST_F(Restart, ScrollQuitAndStartOpensAtTheSameAyah) {
  ASSERT_EQ(run(std::string(kOpenReadingPage) + "drag 307 150 307 750 0.5\nwait 1\ndrag 307 150 307 750 0.5\nwait 1\n"
                                                "drag 307 150 307 750 0.5\nwait 2\nscreenshot {DIR}left.png\nquit\n"),
            0)
      << output;
  EXPECT_EQ(openedAtAyah(), 1);
  const int left = storedFirstAyah();
  EXPECT_GT(left, 1) << storedValue("readingposition", dataDir);

  // The back key still leads to the virtues page, and from there to the exit question.
  ASSERT_EQ(run(std::string(kReturnToReadingPage) +
                "screenshot {DIR}again.png\nback\nwait 1\ndump {DIR}virtues.json\nback\nwait 0.5\n"
                "dump {DIR}exit.json\nquit\n"),
            0)
      << output;
  EXPECT_EQ(openedAtAyah(), left);
  screenshot_compare::expectImageLooksLike(dir + "again.png", dir + "left.png", dir, "again");
  EXPECT_TRUE(shows(dir + "virtues.json", "Panel_2/Button_to_surah"));
  EXPECT_TRUE(shows(dir + "exit.json", "dialog"));
}

// The night theme chosen in the settings is the theme of the next start, from its first frame.
TEST_F(Restart, TheNightThemeComesBackAtTheNextStart) {
  ASSERT_EQ(run("wait 3\ntap Panel_2/Button_to_surah\nwait 2\ntap Panel_2/Image_4/Button_6\nwait 1\n"
                "tap Panel_2/Image_Theme/Button_Theme\nwait 0.5\nback\nwait 1\nscreenshot {DIR}left.png\nquit\n"),
            0)
      << output;
  ASSERT_EQ(run(std::string(kOpenReadingPage) + "screenshot {DIR}again.png\nquit\n"), 0) << output;
  screenshot_compare::expectImageLooksLike(dir + "again.png", dir + "left.png", dir, "night_again");
}

// A stored night theme whose atlas is missing from the resources: the app says so and shows the
// day's art and colours, as a first start does, and keeps the stored choice through a change of
// another setting.
TEST_F(Restart, ANightThemeWithoutItsAtlasOpensByDay) {
  const fs::path copy = resourcesWithout([](const std::string& name) { return name.starts_with("ui_night"); });
  ASSERT_EQ(run("wait 3\nscreenshot {DIR}day.png\nquit\n"), 0) << output;
  {
    engine::SettingsStore store(dataDir + "settings.db");
    store.setIntegerForKey("theme", 1);
  }
  ASSERT_EQ(run("wait 3\nscreenshot {DIR}missing.png\ntap Panel_2/Button_to_surah\nwait 2\n"
                "tap Panel_2/Image_4/Button_6\nwait 1\ntap Panel_2/Image_2/Button_2\nwait 0.5\nquit\n",
                {"--resources", copy.string(), "--data-dir", dataDir}),
            0)
      << output;
  EXPECT_NE(output.find("res/ui_night.plist could not be loaded; the app shows the day theme"), std::string::npos)
      << output;
  screenshot_compare::expectImageLooksLike(dir + "missing.png", dir + "day.png", dir, "missing");
  EXPECT_EQ(storedValue("tajweed", dataDir), "0") << "the tajweed switch was saved";
  EXPECT_EQ(storedValue("theme", dataDir), "1") << "the stored night choice is kept";
}

TEST_F(Restart, StoredPlacePastTheEndOpensAtAyahOne) {
  {
    engine::SettingsStore store(dataDir + "settings.db");
    store.setStringForKey("readingposition", "500 0 500");
  }
  ASSERT_EQ(run(std::string(kReturnToReadingPage) + "quit\n"), 0) << output;
  EXPECT_NE(output.find("reading position \"500 0 500\" does not fit"), std::string::npos) << output;
  EXPECT_EQ(openedAtAyah(), 1);
}

TEST_F(Restart, LanguageGivenAtTheStartIsTheUsersChoiceFromThenOn) {
  {
    engine::SettingsStore store(dataDir + "settings.db");
    store.setIntegerForKey("language", 1);  // English stored by an earlier start
  }
  const std::string showVirtues = "wait 3\ndump {DIR}virtues.json\nquit\n";
  ASSERT_EQ(run(showVirtues, {"--data-dir", dataDir, "--lang", "id"}), 0) << output;
  EXPECT_NE(testsupport::readWholeFile(dir + "virtues.json").find("Keutamaan Surah"), std::string::npos);
  EXPECT_EQ(storedValue("language", dataDir), "0");
  ASSERT_EQ(run(showVirtues), 0) << output;  // without the option: still Indonesian
  EXPECT_NE(testsupport::readWholeFile(dir + "virtues.json").find("Keutamaan Surah"), std::string::npos);
}

TEST_F(Restart, RelativeResourceAndDataFoldersFromAnotherWorkingDirectory) {
  // A downloaded translation already in the (relative) data folder, and chosen.
  const std::string elsewhere = dir + "elsewhere/";
  const std::string data = elsewhere + "data/";
  fs::create_directories(data + "Zorvani/trans/8");
  fs::copy_file(fs::path(QR_TEST_RESOURCE_ROOT) / "fileserver/zorvanifiles/7/018.dat",
                data + "Zorvani/trans/8/018.dat");
  {
    engine::SettingsStore store(data + "settings.db");
    store.setIntegerForKey("translation", 8);
  }
  const std::string resources = fs::relative(QR_TEST_RESOURCE_ROOT, elsewhere).string();
  ASSERT_EQ(run(std::string(kOpenReadingPage) + "screenshot {DIR}relative.png\nquit\n",
                {"--resources", resources, "--data-dir", "data"}, elsewhere),
            0)
      << output;
  EXPECT_EQ(output.find("not found"), std::string::npos) << output;
  EXPECT_EQ(output.find("malformed"), std::string::npos) << output;
  EXPECT_NE(output.find("TRANSLASTION File exists TRUE"), std::string::npos) << output;
  EXPECT_EQ(storedValue("translation", data), "8");

  // The same screen as with absolute folders.
  fs::copy_file(data + "settings.db", dataDir + "settings.db");
  fs::copy(data + "Zorvani", dataDir + "Zorvani", fs::copy_options::recursive);
  ASSERT_EQ(run(std::string(kOpenReadingPage) + "screenshot {DIR}absolute.png\nquit\n"), 0) << output;
  screenshot_compare::expectImageLooksLike(dir + "relative.png", dir + "absolute.png", dir, "relative");
}

// A chosen downloaded translation whose file has gone: the reading page shows the shipped English
// one, which is the one stored from then on.
TEST_F(Restart, AChosenTranslationWhoseFileHasGoneOpensWithTheShippedOneFromThenOn) {
  {
    engine::SettingsStore store(dataDir + "settings.db");
    store.setIntegerForKey("translation", 8);
  }
  ASSERT_EQ(run(std::string(kOpenReadingPage) + "quit\n"), 0) << output;
  EXPECT_NE(output.find("TRANSLASTION File exists FALSE"), std::string::npos) << output;
  EXPECT_EQ(storedValue("translation", dataDir), "27");
}

TEST_F(Restart, MissingRowFrameStillShowsTheTranslationRows) {
  // The build's resources, with kotak.png taken out of the interface atlas's frame list.
  const fs::path root(QR_TEST_RESOURCE_ROOT);
  const fs::path copy = resourcesWithout([](const std::string& name) { return name == "ui.plist"; });
  const std::string atlas = testsupport::readWholeFile((root / "res/ui.plist").string());
  const std::string without =
      std::regex_replace(atlas, std::regex("<key>kotak\\.png</key>\\s*<dict>[\\s\\S]*?</dict>"), "");
  ASSERT_NE(without, atlas);
  std::ofstream(copy / "res/ui.plist") << without;

  ASSERT_EQ(run(std::string(kOpenReadingPage) +
                    "tap Panel_2/Image_4/Button_6\nwait 1\ntap Panel_2/Image_2_1_0/Button_15\nwait 1\n"
                    "dump {DIR}chooser.json\nscreenshot {DIR}chooser.png\nquit\n",
                {"--resources", copy.string(), "--data-dir", dataDir}),
            0)
      << output;
  // One line names the missing frame, however many rows ask for it.
  const std::regex namesIt("kotak\\.png");
  EXPECT_EQ(std::distance(std::sregex_iterator(output.begin(), output.end(), namesIt), std::sregex_iterator()), 1)
      << output;
  // The rows are there with their names.
  const std::string dump = testsupport::readWholeFile(dir + "chooser.json");
  EXPECT_NE(dump.find("translateitem"), std::string::npos);
  EXPECT_NE(dump.find("Saheeh International"), std::string::npos);
}

}  // namespace
