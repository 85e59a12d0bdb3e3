// What the real program makes of bad input at start: stored settings it could not have written.
// Each case runs the headless program over its own data directory and judges it by its exit
// code, its output, its scene dumps and what it leaves in the directory.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app_process.h"
#include "engine/platform/settings_store.h"
#include "engine/run/test_support.h"
#include "test_http_server.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The node at a name path below the layout's root in a scene dump, or null.
json atPath(const json& node, const std::string& path) {
  if (node.value("name", "") == "Root_MainScene") {
    json found = node;
    std::size_t start = 0;
    while (!found.is_null() && start <= path.size()) {
      const std::size_t slash = std::min(path.find('/', start), path.size());
      json next;
      for (const json& child : found.value("children", json::array())) {
        if (child.value("name", "") == path.substr(start, slash - start)) next = child;
      }
      found = next;
      start = slash + 1;
    }
    return found;
  }
  for (const json& child : node.value("children", json::array())) {
    if (json found = atPath(child, path); !found.is_null()) return found;
  }
  return nullptr;
}

class OddStart : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("LC_ALL", "C", 1);  // the device language: English
    dir = engine::testing::makeTempDir();
    dataDir = dir + "data/";
    fs::create_directories(dataDir);
  }

  // Runs the program headless over the data directory with the given script and extra options.
  int run(const std::string& script, std::vector<std::string> options = {}) {
    std::ofstream(dir + "run.script") << script;
    std::vector<std::string> words = {QR_APP_BINARY,      "--headless", "--script",
                                      dir + "run.script", "--data-dir", dataDir};
    words.insert(words.end(), options.begin(), options.end());
    const int code = testsupport::runProgram(words, dir + "app.log", std::chrono::minutes(2));
    output = testsupport::readWholeFile(dir + "app.log");
    return code;
  }

  json dump(const std::string& name) {
    std::ifstream in(dir + name);
    json parsed = json::parse(in, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << "no dump " << name << "\n" << output;
    return parsed.is_discarded() ? json::object() : parsed;
  }

  std::string dir, dataDir, output;
};

// From the start of the app to the settings panel, dumped.
const std::string kToSettings =
    "wait 2\ntap Panel_2/Button_to_surah\nwait 1\ntap Panel_2/Image_4/Button_6\nwait 1\ndump {DIR}settings.json\n";

std::string withDir(std::string script, const std::string& dir) {
  for (std::size_t at; (at = script.find("{DIR}")) != std::string::npos;) script.replace(at, 5, dir);
  return script;
}

// Every stored value below is one the app could not have written; the settings panel shows what
// the app made of it, and one log line names each corrected key.
TEST_F(OddStart, StoredValuesOutOfRangeShowAsTheNearestValueTheAppCanStore) {
  using Stored = std::variant<int, float, std::string>;
  const struct {
    const char* key;
    Stored stored;
  } stored[] = {
      {"arabiczoom", 1e30f}, {"latinzoom", -5.0f}, {"language", 5},
      {"translation", 41},   {"mushaf_type", 7},   {"tajweed", "maybe"},  // a wrong type: the default
  };
  {
    engine::SettingsStore store(dataDir + "settings.db");
    for (const auto& s : stored) {
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) store.setIntegerForKey(s.key, v);
            if constexpr (std::is_same_v<T, float>) store.setFloatForKey(s.key, v);
            if constexpr (std::is_same_v<T, std::string>) store.setStringForKey(s.key, v);
          },
          s.stored);
    }
    ASSERT_TRUE(store.flush());
  }
  ASSERT_EQ(run(withDir(kToSettings, dir)), 0) << output;

  const json panel = dump("settings.json");
  const struct {
    const char* path;
    const char* field;
    const char* shown;
  } shown[] = {
      {"Panel_2/Image_Arabic/BitmapSetting_0_0", "text", "27"},  // the upper bound, 2.0
      {"Panel_2/Image_Latin/BitmapSetting_0_0", "text", "12"},   // the lower bound, 0.5
      {"Panel_2/Image_2_1_0/Button_15/BitmapSetting_0_0", "text", "English - Saheeh International"},
      {"Panel_2/Image_2_1_0_0/Button_15", "frame", "button2.png"},  // glyph set 1 chosen
      {"Panel_2/Image_2_1_0_0/Button_15_0", "frame", "button3.png"},
      {"Panel_2/Image_2/Button_2", "frame", "buttonOn.png"},  // tajweed's default
  };
  for (const auto& s : shown) EXPECT_EQ(atPath(panel, s.path).value(s.field, ""), s.shown) << s.path;
  // The device language, English, takes the place of the stored language.
  EXPECT_EQ(atPath(panel, "Panel_2/Image_Header_Setting/Text_Header_Setting").value("text", ""), "Settings");

  for (const char* key : {"arabiczoom", "latinzoom", "language", "translation", "mushaf_type"}) {
    const std::string line = std::string("settings: stored ") + key + " ";
    EXPECT_NE(output.find(line), std::string::npos) << key << "\n" << output;
    EXPECT_EQ(output.find(line), output.rfind(line)) << "one line for " << key;
  }
}

// Command lines the program refuses before it does anything: exit 2, a message naming the
// option, and nothing stored; and their sound neighbours, which run.
TEST_F(OddStart, BadCommandLinesEndWithExitCode2AndStoreNothing) {
  const std::string aFile = dir + "a-file", aFolder = dir + "a-folder/", aPipe = dir + "a-pipe";
  const std::string aLongScript = dir + "long.script";
  std::ofstream(aFile) << "x\n";
  fs::create_directories(aFolder);
  ASSERT_EQ(::mkfifo(aPipe.c_str(), 0600), 0);
  std::ofstream(aLongScript) << std::string(1024 * 1024, '#') << "\n";
  const std::string script = dir + "run.script";
  const struct {
    std::vector<std::string> options;
    int exitCode;
    const char* message;
  } cases[] = {
      {{"--file-server", "notaurl"}, 2, "option --file-server \"notaurl\": not an http:// or https:// address"},
      {{"--file-server", "file:///etc/"}, 2, "option --file-server"},
      {{"--file-server", "ftp://files.example/"}, 2, "option --file-server"},
      {{"--file-server", "http://"}, 2, "option --file-server"},
      {{"--file-server", "http://files example/"}, 2, "option --file-server"},
      {{"--file-server", " "}, 2, "option --file-server"},
      {{"--file-server=HTTPS://files.example:8443/q/"}, 0, ""},
      {{"--recitation-server", "file:///srv/audio/"}, 2, "option --recitation-server \"file:///srv/audio/\": not an"},
      {{"--recitation-server", "https://audio.example/surah/"}, 0, ""},
      {{"--lang", "fr"}, 2, "option --lang \"fr\": not a language of this app"},
      {{"--lang", "id_ID.UTF-8"}, 0, ""},
      {{"--data-dir", aFile}, 2, "option --data-dir \""},
      {{"--script", aFolder}, 2, "is a folder"},
      {{"--script", "/dev/zero"}, 2, "the script /dev/zero is not a regular file"},
      {{"--script", aPipe}, 2, "is not a regular file"},  // nothing writes to it: it would block for ever
      {{"--script", aLongScript}, 2, "is larger than 1 MB"},
      {{"--script", "--data-dir", dataDir}, 2, "option --script needs a value, not the option --data-dir"},
      {{"--resources", "--lang", "en"}, 2, "option --resources needs a value, not the option --lang"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    std::ofstream(script) << "wait 0.1\n";
    // The script and data folder come first; a case's own options may replace them.
    std::vector<std::string> words = {QR_APP_BINARY, "--headless", "--script", script, "--data-dir", dataDir};
    words.insert(words.end(), c.options.begin(), c.options.end());
    const int code = testsupport::runProgram(words, dir + "app.log", std::chrono::minutes(2));
    output = testsupport::readWholeFile(dir + "app.log");
    EXPECT_EQ(code, c.exitCode) << output;
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
    if (c.exitCode == 2) {
      EXPECT_TRUE(fs::is_empty(dataDir)) << "nothing stored";
    }
  }
  // A script asking for more than an hour is a script error.
  EXPECT_EQ(run("wait 1\ndrag 0 0 10 10 3601\n"), 2) << output;
  EXPECT_NE(output.find("longer than an hour"), std::string::npos) << output;
}

// A resource folder that is not the app's, or whose layout file is broken: the program ends at
// once with 1 and one error line that names what is missing or broken.
TEST_F(OddStart, ResourcesWithoutTheAppsFilesOrABrokenLayoutAreRefusedAtStart) {
  const struct {
    const char* name;
    const char* layout;  // the text of res/1MainScene.json; null: the folder holds nothing at all
    const char* line;
  } cases[] = {
      {"a folder of other files", nullptr, "is not this app's: it lacks res/ui.plist, res/1MainScene.json"},
      {"an empty layout", "", "layout 1MainScene.json: missing or empty"},
      {"a layout cut short", "{\"root\": {\"kind\": ", "layout 1MainScene.json: not a JSON object"},
      {"a layout without a root", "{\"timeline\": {}}", "layout 1MainScene.json: no \"root\" node"},
      {"a layout without the scene's nodes", "{\"root\": {\"kind\": \"node\", \"name\": \"Root_MainScene\"}}",
       "the layout 1MainScene is broken: missing, or of another kind: Panel_2/Button_to_surah, "},
  };
  const fs::path shipped = QR_TEST_RESOURCE_ROOT;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path resources = dir + "resources";
    fs::remove_all(resources);
    fs::create_directories(resources / "res");
    std::ofstream(resources / "notes.txt") << "not a resource\n";
    if (c.layout) {
      // The shipped resources, but for the layout file.
      for (const auto& entry : fs::directory_iterator(shipped)) {
        if (entry.path().filename() != "res") fs::create_symlink(entry.path(), resources / entry.path().filename());
      }
      for (const auto& entry : fs::directory_iterator(shipped / "res")) {
        fs::create_symlink(entry.path(), resources / "res" / entry.path().filename());
      }
      fs::remove(resources / "res" / "1MainScene.json");
      std::ofstream(resources / "res" / "1MainScene.json") << c.layout;
    }
    EXPECT_EQ(run("wait 1\n", {"--resources", resources.string()}), 1) << output;
    std::size_t errorLines = 0;
    for (std::size_t at = output.find("[error]"); at != std::string::npos; at = output.find("[error]", at + 1))
      ++errorLines;
    EXPECT_EQ(errorLines, 1u) << output;
    EXPECT_NE(output.find(c.line), std::string::npos) << output;
  }
}

// A data directory that cannot be written, or a settings file that cannot: the stored values
// still apply, the user is told once where settings cannot be saved, and nothing on disk changes.
// CI runs as root, whom file modes do not stop, so the program then runs as the user nobody, from
// a copy of it and its resources in the test's folder: the checkout may sit below a folder that
// nobody cannot enter.
TEST_F(OddStart, ReadOnlyPlacesApplyTheStoredSettingsAndSayThatChangesAreNotSaved) {
  std::vector<std::string> program = {QR_APP_BINARY};
  fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                           fs::perms::others_exec);
  if (::geteuid() == 0) {
    if (std::system("setpriv --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "running as root without setpriv";
    const std::vector<std::string> asNobody = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    const fs::path copy = dir + "app";
    fs::create_directories(copy / "resources");
    fs::copy_file(QR_APP_BINARY, copy / "quran_reader");
    for (const auto& entry : fs::directory_iterator(QR_TEST_RESOURCE_ROOT)) {
      if (entry.path().filename() == "fileserver") continue;  // served, not read by the program
      fs::copy(entry.path(), copy / "resources" / entry.path().filename(), fs::copy_options::recursive);
    }
    const std::string reach =
        "setpriv --reuid=nobody --regid=nogroup --clear-groups test -x '" + (copy / "quran_reader").string() + "'";
    if (std::system(reach.c_str()) != 0) {
      GTEST_SKIP() << "the user nobody cannot reach the test's folder " << dir
                   << " (a temporary folder below a folder closed to others?)";
    }
    program = asNobody;
    program.insert(program.end(), {(copy / "quran_reader").string(), "--resources", (copy / "resources").string()});
  }
  const std::string outDir = dir + "out/";
  fs::create_directories(outDir);
  fs::permissions(outDir, fs::perms::all);

  const struct {
    const char* name;
    bool folderReadOnly;  // else only settings.db is
  } cases[] = {{"read-only data directory", true}, {"read-only settings.db", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::permissions(dataDir, fs::perms::all);
    for (const auto& entry : fs::directory_iterator(dataDir)) fs::remove_all(entry.path());
    {
      engine::SettingsStore store(dataDir + "settings.db");
      store.setFloatForKey("latinzoom", 1.2f);
      store.setBoolForKey("tajweed", false);
      ASSERT_TRUE(store.flush());
    }
    const std::string before = testsupport::readWholeFile(dataDir + "settings.db");
    fs::permissions(dataDir + "settings.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dataDir, c.folderReadOnly
                                 ? fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec
                                 : fs::perms::all);

    std::vector<std::string> words = program;
    words.insert(words.end(), {"--headless", "--data-dir", dataDir, "--script", dir + "run.script"});
    std::ofstream(dir + "run.script") << "wait 1\ndump " << outDir << "start.json\nwait 2\n"
                                      << "tap Panel_2/Button_to_surah\nwait 1\ntap Panel_2/Image_4/Button_6\nwait 1\n"
                                      << "tap Panel_2/Image_Latin/Button_Plus_0\ndump " << outDir << "settings.json\n";
    ASSERT_EQ(testsupport::runProgram(words, dir + "app.log", std::chrono::minutes(2)), 0)
        << testsupport::readWholeFile(dir + "app.log");
    output = testsupport::readWholeFile(dir + "app.log");

    // Told once, with the place.
    std::ifstream startDump(outDir + "start.json");
    const std::string start((std::istreambuf_iterator<char>(startDump)), std::istreambuf_iterator<char>());
    const std::string folder = dataDir.substr(0, dataDir.size() - 1);
    EXPECT_NE(start.find("Settings cannot be saved:\\n" + folder), std::string::npos) << start.substr(0, 300);
    // The stored values apply, and a change lives on in this run.
    const json panel = json::parse(std::ifstream(outDir + "settings.json"), nullptr, false);
    EXPECT_EQ(atPath(panel, "Panel_2/Image_Latin/BitmapSetting_0_0").value("text", ""), "20");  // 1.2, one step up
    EXPECT_EQ(atPath(panel, "Panel_2/Image_2/Button_2").value("frame", ""), "buttonOff.png");
    // Nothing on disk changed, nothing moved aside.
    fs::permissions(dataDir, fs::perms::all);
    EXPECT_EQ(testsupport::readWholeFile(dataDir + "settings.db"), before);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataDir)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"settings.db"}) << output;
  }
}

}  // namespace
