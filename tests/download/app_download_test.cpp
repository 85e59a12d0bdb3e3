// Translation downloads through the real app: the headless program is driven by a script against
// a file server on 127.0.0.1 that this test runs, and is then judged by its scene dumps, its
// settings store and the files in its data directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app_process.h"
#include "engine/platform/settings_store.h"
#include "engine/run/test_support.h"
#include "state/translation_catalogue.h"
#include "test_http_server.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::TestHttpServer;
using Fault = TestHttpServer::Fault;

namespace {

const std::string kSurahCode = [] {
  std::string code = "000" + std::to_string(QR_FEATURED_SURAH);
  return code.substr(code.size() - 3);
}();
const std::string kServedTree = std::string(QR_TEST_RESOURCE_ROOT) + "/fileserver";
const std::string kSettingsLabel = "Panel_2/Image_2_1_0/Button_15/BitmapSetting_0_0";
const std::string kOldName = "English - Saheeh International";  // the translation of a fresh start
const std::string kOldFile = std::string(QR_TEST_RESOURCE_ROOT) + "/translations/27/" + kSurahCode + ".dat";

struct Entry {
  int id;
  int position;  // in the catalogue
  std::string name;
};

Entry catalogueEntry(int id) {
  const auto rows = translationRows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].id == id) return {id, static_cast<int>(i), rows[i].name};
  }
  ADD_FAILURE() << "no catalogue entry " << id;
  return {id, 0, ""};
}

const Entry kCurrent = catalogueEntry(27);

// The first line of a translation file, as far as a label shows it.
std::string firstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line.substr(0, 40);
}

// --- scene dumps ---------------------------------------------------------------------------------

void forEachNode(const json& node, const std::function<void(const json&)>& visit) {
  visit(node);
  if (node.contains("children")) {
    for (const json& child : node["children"]) forEachNode(child, visit);
  }
}

std::vector<json> nodesOfKind(const json& root, const std::string& kind) {
  std::vector<json> found;
  forEachNode(root, [&](const json& n) {
    if (n.value("kind", "") == kind) found.push_back(n);
  });
  return found;
}

bool showsText(const json& root, const std::string& text) {
  bool found = false;
  forEachNode(root, [&](const json& n) {
    if (n.value("visible", false) && n.value("text", "").find(text) != std::string::npos) found = true;
  });
  return found;
}

bool anyVisible(const std::vector<json>& nodes) {
  for (const json& n : nodes) {
    if (n.value("visible", false)) return true;
  }
  return false;
}

// The node at a name path below the layout's root.
json atPath(const json& dump, const std::string& path) {
  json found;
  forEachNode(dump, [&](const json& n) {
    if (n.value("name", "") != "Root_MainScene") return;
    json node = n;
    std::size_t start = 0;
    while (!node.is_null() && start <= path.size()) {
      const std::size_t slash = std::min(path.find('/', start), path.size());
      const std::string name = path.substr(start, slash - start);
      json next;
      for (const json& child : node.value("children", json::array())) {
        if (child.value("name", "") == name) next = child;
      }
      node = next;
      start = slash + 1;
    }
    found = node;
  });
  return found;
}

// The download overlay: the scene's node of that name holding the status label.
json overlay(const json& dump) {
  json found;
  forEachNode(dump, [&](const json& node) {
    if (node.value("name", "") != "DownloadOverlay") return;
    forEachNode(node, [&](const json& n) {
      const std::string text = n.value("text", "");
      if (text == "Loading..." || text.starts_with("Downloading the translation")) found = node;
    });
  });
  return found;
}

json readDump(const std::string& path) {
  std::ifstream in(path);
  json dump = json::parse(in, nullptr, false);
  EXPECT_FALSE(dump.is_discarded()) << "no dump at " << path;
  return dump.is_discarded() ? json::object() : dump;
}

// --- scripts ---------------------------------------------------------------------------------

// Builds the script of one run, step by step, in the words of the script runner.
class Script {
 public:
  explicit Script(std::string dir) : dir_(std::move(dir)) {}

  // From the start of the app to the reading page.
  Script& start() { return add("wait 2").add("tap Panel_2/Button_to_surah").add("wait 1"); }
  // From the reading page to the open chooser, its current row first.
  Script& toChooser() {
    return add("tap Panel_2/Image_4/Button_6").add("wait 1").add("tap Panel_2/Image_2_1_0/Button_15").add("wait 1");
  }
  // From the chooser, through the settings page, to the reading page.
  Script& toReadingPage() {
    return add("tap Panel_Translate/Image_Header_Translate/Button_18")
        .add("wait 1")
        .add("tap Panel_2/Image_Header_Setting/Button_18")
        .add("wait 1");
  }

  // Chooses `target` when the chooser shows `firstShown` as its first row: slow drags that end
  // outside the list (so that no swipe follows) bring the row into view, then it is tapped (a
  // missing translation is asked for at once).
  Script& choose(const Entry& target, const Entry& firstShown) {
    double rowsBelowTop = target.position - firstShown.position;
    for (; rowsBelowTop > kLastWholeRow; rowsBelowTop -= kRowsPerDrag) add("drag 307 300 307 1000 2").add("wait 0.5");
    for (; rowsBelowTop < kFirstWholeRow; rowsBelowTop += kRowsPerDrag) add("drag 307 600 307 -100 2").add("wait 0.5");
    return add("tap-text " + target.name).add("wait 0.6");
  }

  // Answers the download question, then gives the request real time to complete.
  Script& answer(const std::string& button) {
    add("tap-text " + button).add("wait 0.6");
    for (int i = 0; i < 10; ++i) add("sleep 0.05").add("wait 0.05");
    return *this;
  }

  Script& dump(const std::string& name) { return add("dump " + dir_ + name + ".json"); }
  Script& add(const std::string& line) {
    text_ += line + "\n";
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  // A drag moves the list by the 600 points it spends inside it (less one step), under seven rows
  // of 88; the rows from 0.5 to 8 below the top are wholly in view.
  static constexpr double kRowsPerDrag = 6.75;
  static constexpr double kFirstWholeRow = 0.5, kLastWholeRow = 8;
  std::string dir_, text_;
};

// --- the app -----------------------------------------------------------------------------------

class AppDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = engine::testing::makeTempDir();
    dataDir = dir + "data/";
    fs::create_directories(dataDir);
    engine::SettingsStore store(dataDir + "settings.db");  // the state of a first start
    store.setIntegerForKey("translation", kCurrent.id);
    store.flush();
  }

  // Runs the app over the data directory with the script; the exit code, the log in `log`.
  int runApp(const Script& script, const std::string& serverUrl) {
    std::ofstream(dir + "run.script") << script.text();
    const int code = testsupport::runProgram({QR_APP_BINARY, "--headless", "--verbose", "--lang", "en", "--script",
                                              dir + "run.script", "--data-dir", dataDir, "--file-server", serverUrl},
                                             dir + "app.log");
    log = testsupport::readWholeFile(dir + "app.log");
    return code;
  }

  int storedTranslation() {
    engine::SettingsStore store(dataDir + "settings.db");
    return store.getIntegerForKey("translation", -1);
  }

  std::string localFile(int id) const {
    return dataDir + "Zorvani/trans/" + std::to_string(id) + "/" + kSurahCode + ".dat";
  }
  static std::string servedFile(int id) {
    return kServedTree + "/zorvanifiles/" + std::to_string(id - 1) + "/" + kSurahCode + ".dat";
  }

  // Nothing but the translation file itself in its folder: no temporary file stays behind.
  std::vector<std::string> filesIn(int id) const {
    std::vector<std::string> names;
    const fs::path folder = dataDir + "Zorvani/trans/" + std::to_string(id);
    if (fs::exists(folder)) {
      for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    }
    return names;
  }

  // A dump of the reading page after a choice was applied: the settings label names the
  // translation, the ayahs show the first line of its file, not the old one's.
  void expectReadingPageShows(const json& dump, const std::string& file, const std::string& shownName) {
    EXPECT_EQ(atPath(dump, kSettingsLabel).value("text", ""), shownName);
    bool newLineShown = false, oldLineShown = false;
    for (const json& item : nodesOfKind(dump, "ayahitem")) {
      newLineShown |= showsText(item, firstLine(file));
      oldLineShown |= showsText(item, firstLine(kOldFile));
    }
    EXPECT_TRUE(newLineShown) << "the reading page shows the first line of " << file;
    EXPECT_EQ(oldLineShown, file == kOldFile);
    EXPECT_FALSE(anyVisible(nodesOfKind(dump, "dialog")));
    EXPECT_FALSE(overlay(dump).value("visible", true)) << "the download overlay is gone";
  }

  std::string dir, dataDir, log;
};

TEST_F(AppDownloadTest, AMissingTranslationIsAskedForDownloadedAppliedAndSaved) {
  const Entry french = catalogueEntry(32);
  TestHttpServer server(kServedTree);
  Script script(dir);
  script.start()
      .toChooser()
      .choose(french, kCurrent)
      .dump("question")
      .answer("Yes")
      .add("wait 1")
      .toReadingPage()
      .dump("reading");
  ASSERT_EQ(runApp(script, server.baseUrl()), 0) << log;

  const json question = readDump(dir + "question.json");
  ASSERT_TRUE(anyVisible(nodesOfKind(question, "dialog"))) << "the download question";
  EXPECT_TRUE(showsText(question, "Download Translation"));
  EXPECT_TRUE(
      showsText(question, "The translation " + french.name + " has not been downloaded yet. \nDownload it now?"));

  expectReadingPageShows(readDump(dir + "reading.json"), servedFile(french.id), french.name);
  EXPECT_EQ(storedTranslation(), french.id);
  EXPECT_EQ(testsupport::readWholeFile(localFile(french.id)), testsupport::readWholeFile(servedFile(french.id)));
  EXPECT_EQ(filesIn(french.id), std::vector<std::string>{kSurahCode + ".dat"});
  EXPECT_EQ(server.requestedPaths(), std::vector<std::string>{"/zorvanifiles/31/" + kSurahCode + ".dat"});
}

TEST_F(AppDownloadTest, AnsweringNoLeavesEverythingAsItWas) {
  const Entry french = catalogueEntry(32);
  TestHttpServer server(kServedTree);
  Script script(dir);
  script.start()
      .toChooser()
      .choose(french, kCurrent)
      .answer("No")
      .toReadingPage()
      .dump("reading")
      .toChooser()
      .dump("reopened");
  ASSERT_EQ(runApp(script, server.baseUrl()), 0) << log;

  expectReadingPageShows(readDump(dir + "reading.json"), kOldFile, kOldName);
  EXPECT_TRUE(server.requestedPaths().empty());
  EXPECT_TRUE(filesIn(french.id).empty());
  EXPECT_NE(storedTranslation(), french.id);
  // The chooser marks the current translation again, not the refused one.
  bool currentMarked = false, refusedMarked = false;
  for (const json& row : nodesOfKind(readDump(dir + "reopened.json"), "translateitem")) {
    bool marked = false;
    forEachNode(row, [&](const json& n) {
      if (n.value("kind", "") == "sprite" && n.value("frame", "") == "check.png") marked = n.value("visible", false);
    });
    currentMarked |= marked && showsText(row, kOldName);
    refusedMarked |= marked && showsText(row, french.name);
  }
  EXPECT_TRUE(currentMarked);
  EXPECT_FALSE(refusedMarked);
}

TEST_F(AppDownloadTest, APresentTranslationIsAppliedAtOnceAndALongNameIsShortened) {
  const Entry malay = catalogueEntry(46);  // a name of 33 bytes
  ASSERT_EQ(malay.name.size(), 33u);
  fs::create_directories(fs::path(localFile(malay.id)).parent_path());
  fs::copy_file(servedFile(32), localFile(malay.id));  // any translation of the surah will do
  TestHttpServer server(kServedTree);
  Script script(dir);
  script.start().toChooser().choose(malay, kCurrent).dump("question").toReadingPage().dump("reading");
  ASSERT_EQ(runApp(script, server.baseUrl()), 0) << log;

  EXPECT_FALSE(anyVisible(nodesOfKind(readDump(dir + "question.json"), "dialog"))) << "no question";
  expectReadingPageShows(readDump(dir + "reading.json"), localFile(malay.id), "Malay - Abdullah Muhammad Basm...");
  EXPECT_EQ(storedTranslation(), malay.id);
  EXPECT_TRUE(server.requestedPaths().empty());
}

// Each failure: the toast naming its cause, the overlay gone, the old translation kept, no file;
// then the server recovers and the same choice downloads in the next run.
struct FailureCase {
  const char* name;
  Fault fault;
  double realSeconds;  // for the client's low-speed time (10 s) to pass, with room for a loaded machine
  const char* toast;   // the English text of the key
};

constexpr const char* kNoConnection = "Could not connect. Please check your internet connection.";
constexpr const char* kNotOnServer = "This translation is not available on the server";

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class AppDownloadFailureTest : public AppDownloadTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AppDownloadFailureTest, ShowsTheToastKeepsTheOldTranslationAndRecovers) {
  const FailureCase& c = GetParam();
  const Entry french = catalogueEntry(32);
  TestHttpServer server(kServedTree);
  server.setFault(c.fault);
  Script failing(dir);
  failing.start().toChooser().choose(french, kCurrent).answer("Yes");
  // A server that never answers leaves time to see the overlay while the download runs.
  if (c.realSeconds > 0)
    failing.add("wait 0.2").dump("during").add("sleep " + std::to_string(c.realSeconds)).add("wait 0.1");
  failing.add("wait 0.3").dump("toast").add("wait 2.5").toReadingPage().dump("failed");
  ASSERT_EQ(runApp(failing, server.baseUrl()), 0) << log;

  if (c.realSeconds > 0) {
    const json during = readDump(dir + "during.json");
    EXPECT_TRUE(overlay(during).value("visible", false)) << "the download overlay while it runs";
    EXPECT_TRUE(showsText(during, "Downloading the translation"));
  }
  const json toast = readDump(dir + "toast.json");
  EXPECT_TRUE(anyVisible(nodesOfKind(toast, "toast")));
  EXPECT_TRUE(showsText(toast, c.toast));
  EXPECT_FALSE(overlay(toast).value("visible", true));
  const json failed = readDump(dir + "failed.json");
  EXPECT_FALSE(anyVisible(nodesOfKind(failed, "toast"))) << "the toast goes after its time";
  expectReadingPageShows(failed, kOldFile, kOldName);
  EXPECT_TRUE(filesIn(french.id).empty()) << "neither the file nor a temporary one";
  EXPECT_EQ(storedTranslation(), kCurrent.id);

  // The next start, with the server mended: the same choice downloads.
  server.setFault(Fault::None);
  Script recovering(dir);
  recovering.start().toChooser().choose(french, kCurrent).answer("Yes").add("wait 1").toReadingPage().dump("recovered");
  ASSERT_EQ(runApp(recovering, server.baseUrl()), 0) << log;
  expectReadingPageShows(readDump(dir + "recovered.json"), servedFile(french.id), french.name);
  EXPECT_EQ(storedTranslation(), french.id);
  EXPECT_EQ(filesIn(french.id), std::vector<std::string>{kSurahCode + ".dat"});
  EXPECT_EQ(server.requestedPaths().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Faults, AppDownloadFailureTest,
                         ::testing::Values(FailureCase{"NotFound", Fault::NotFound, 0, kNotOnServer},
                                           FailureCase{"ServerError", Fault::ServerError, 0, kNoConnection},
                                           FailureCase{"CutOffBody", Fault::CutOffBody, 0, kNoConnection},
                                           FailureCase{"HtmlPage", Fault::HtmlPage, 0,
                                                       "The server sent something that is not a translation"},
                                           FailureCase{"NoAnswer", Fault::NoAnswer, 13,
                                                       "The server stopped sending (nothing for 10 seconds). Please "
                                                       "try again."}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every translation the file server holds, one after another, into a fresh data directory.
TEST_F(AppDownloadTest, EveryServedTranslationDownloadsInOneRun) {
  std::vector<Entry> served;
  for (const auto& folder : fs::directory_iterator(kServedTree + "/zorvanifiles")) {
    served.push_back(catalogueEntry(std::stoi(folder.path().filename().string()) + 1));
  }
  std::sort(served.begin(), served.end(), [](const Entry& a, const Entry& b) { return a.position < b.position; });
  ASSERT_FALSE(served.empty());

  TestHttpServer server(kServedTree);
  Script script(dir);
  script.start();
  Entry current = kCurrent;
  for (std::size_t i = 0; i < served.size(); ++i) {
    script.toChooser()
        .choose(served[i], current)
        .answer("Yes")
        .add("wait 1")
        .toReadingPage()
        .dump("after_" + std::to_string(served[i].id));
    current = served[i];
  }
  ASSERT_EQ(runApp(script, server.baseUrl()), 0) << log;

  for (const Entry& entry : served) {
    SCOPED_TRACE(entry.name);
    std::string shown = entry.name.size() > 30 ? entry.name.substr(0, 30) + "..." : entry.name;
    expectReadingPageShows(readDump(dir + "after_" + std::to_string(entry.id) + ".json"), servedFile(entry.id), shown);
    EXPECT_EQ(testsupport::readWholeFile(localFile(entry.id)), testsupport::readWholeFile(servedFile(entry.id)));
  }
  EXPECT_EQ(storedTranslation(), served.back().id);
  EXPECT_EQ(server.requestedPaths().size(), served.size());
}

// Keys alone from a first start: the focus ring to "Read the Surah", the settings, a larger Arabic
// size, the chooser, a translation five rows down chosen and downloaded, back to the virtues page and the
// exit question answered. The ring is in the dumps round the control it stands for.
TEST_F(AppDownloadTest, KeysAloneReachEveryPageChangeASettingDownloadAndLeave) {
  const Entry french = catalogueEntry(32);  // five rows below the current one, on the server
  ASSERT_EQ(french.position, kCurrent.position + 5);
  TestHttpServer server(kServedTree);
  Script script(dir);
  const auto keys = [&script](const std::string& name, int times) {
    for (int i = 0; i < times; ++i) script.add("key " + name);
  };
  script.add("wait 2");
  keys("Tab", 1);
  script.dump("virtues").add("key Return").add("wait 1");
  keys("shift+Tab", 1);  // from nothing back to the last control: the settings button
  script.add("key Return").add("wait 1");
  keys("Tab", 3);  // back, tajweed, the Arabic size
  script.dump("slider").add("key Right");
  keys("Tab", 6);  // the Latin size, transliteration and its two styles, translation, the chooser
  script.add("key Return").add("wait 1");
  keys("Tab", 7);  // back, the current translation and the five below it
  script.dump("row").add("key space").add("wait 1").dump("question");
  script.add("key Return").add("wait 0.6");
  for (int i = 0; i < 10; ++i) script.add("sleep 0.05").add("wait 0.05");
  script.add("wait 1").add("key Escape").add("wait 1").add("key Escape").add("wait 1").dump("reading");
  script.add("key Escape").add("wait 1");
  script.add("key Escape").add("wait 0.5").dump("exit").add("key Return").add("wait 1").dump("after");
  ASSERT_EQ(runApp(script, server.baseUrl()), 0) << log;

  // The ring round the control in focus, at most `wider` and `taller` points larger (a row's ring
  // goes round the whole row, not just its label).
  const auto ringAround = [](const json& dump, const json& control, float wider = 20, float taller = 20) {
    const std::vector<json> rings = nodesOfKind(dump, "focusring");
    if (rings.size() != 1 || !rings[0].value("visible", false) || !control.contains("bounds")) return false;
    const auto r = rings[0]["bounds"].get<std::vector<float>>();
    const auto c = control["bounds"].get<std::vector<float>>();
    return r[0] <= c[0] && r[1] <= c[1] && r[0] + r[2] >= c[0] + c[2] && r[1] + r[3] >= c[1] + c[3] &&
           r[2] < c[2] + wider && r[3] < c[3] + taller;
  };
  const json virtues = readDump(dir + "virtues.json");
  EXPECT_TRUE(ringAround(virtues, atPath(virtues, "Panel_2/Button_to_surah")));
  const json slider = readDump(dir + "slider.json");
  EXPECT_TRUE(ringAround(slider, atPath(slider, "Panel_2/Image_Arabic")));
  const json row = readDump(dir + "row.json");
  bool ringOnTheRow = false;
  forEachNode(
      row, [&](const json& n) { ringOnTheRow |= n.value("text", "") == french.name && ringAround(row, n, 620, 80); });
  EXPECT_TRUE(ringOnTheRow);

  const json question = readDump(dir + "question.json");
  EXPECT_TRUE(
      showsText(question, "The translation " + french.name + " has not been downloaded yet. \nDownload it now?"));
  expectReadingPageShows(readDump(dir + "reading.json"), servedFile(french.id), french.name);
  EXPECT_EQ(storedTranslation(), french.id);
  engine::SettingsStore store(dataDir + "settings.db");
  EXPECT_NEAR(store.getFloatForKey("arabiczoom", 0), 1.1f, 1e-4) << "one step up from 1.0";

  EXPECT_TRUE(showsText(readDump(dir + "exit.json"), "Leave the app?"));
  EXPECT_FALSE(fs::exists(dir + "after.json")) << "Return answered yes: the app ended";
}

}  // namespace
