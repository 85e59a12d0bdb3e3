// The reading page's tools from the keyboard: going to an ayah, copying, searching, bookmarks
// (also through a kill of the process).
#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app_fixture.h"
#include "app_process.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/label_truetype.h"
#include "render/ayat_and_translation_view.h"
#include "temp_dir.h"

namespace {

using engine::KeyCode;

class ReaderToolsTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    openReadingPage();
  }
  // A key with the modifiers held, as the desktop delivers it.
  void press(KeyCode key, engine::KeyModifiers held = {}) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->keyPressed(key, held);
    dispatcher->keyReleased(key, held);
    engine::testing::stepFrames(1);
  }
  void ctrl(KeyCode key) { press(key, {.ctrl = true}); }
  void type(const std::string& text) {
    engine::Director::getInstance()->getEventDispatcher()->textInput(text);
    engine::testing::stepFrames(1);
  }
  std::string fieldMessage() const {
    auto* label = dynamic_cast<engine::BitmapLabel*>(scene->getParent()->findByPath("TextPrompt/Message"));
    return label ? label->getString() : "";
  }
  int topAyah() const { return scene->reading().getList()->getScrollPosition().index + 1; }
  bool fieldOpen() const { return scene->reading().tools().fieldOpen(); }
  int selectedAyah() const { return scene->reading().selectedIndex() + 1; }
  std::string clipboard() const { return engine::Clipboard::getInstance()->text(); }
};

TEST_F(ReaderToolsTest, GoToAnAyahOrSayWhyNot) {
  struct Case {
    const char* typed;
    const char* message;  // "" when it goes there and closes
    int selected;
  };
  const Case cases[] = {
      {"60", "", 60},
      {"110", "", 110},
      {"1", "", 1},
      {"0", "Surah ini hanya berisi ayat 1 sampai 110", 1},
      {"111", "Surah ini hanya berisi ayat 1 sampai 110", 1},
      {"6x", "Itu bukan nomor: ketik nomor 1 sampai 110", 1},
      {"", "Itu bukan nomor: ketik nomor 1 sampai 110", 1},
      {"-5", "Surah ini hanya berisi ayat 1 sampai 110", 1},
  };
  for (const Case& c : cases) {
    scene->reading().setSelectedIndex(0);
    ctrl(KeyCode::G);
    ASSERT_TRUE(fieldOpen());
    EXPECT_EQ(fieldMessage(), "Ketik nomor 1 sampai 110, lalu Enter");
    type(c.typed);
    press(KeyCode::ENTER);
    waitForReadingList();
    EXPECT_EQ(selectedAyah(), c.selected) << c.typed;
    if (*c.message) {
      EXPECT_TRUE(fieldOpen()) << c.typed;
      EXPECT_EQ(fieldMessage(), c.message) << c.typed;
      while (fieldOpen()) back();  // deletes what was typed, then closes
    } else {
      EXPECT_FALSE(fieldOpen()) << c.typed;
      if (c.selected < 100) EXPECT_EQ(topAyah(), c.selected) << c.typed;  // the last ones cannot reach the top
    }
  }
  // A tap on the surah's title opens the same field.
  tap("Panel_2/Image_4/Text_Surah_Title");
  EXPECT_TRUE(fieldOpen());
}

TEST_F(ReaderToolsTest, CopyGivesTheShownLinesAndTheReference) {
  scene->reading().setSelectedIndex(9);
  ctrl(KeyCode::C);
  const SurahAyats& ayats = scene->reading().ayats();
  const NewAyat& ayah = *ayats[9];
  EXPECT_EQ(clipboard(), ayah.arabic + "\n" + ayah.transliteration + "\n" + ayah.translation + "\nAl-Kahfi 18:10\n");
  EXPECT_TRUE(showsText("Ayat 10 disalin"));

  GlobalVariables& g = *GlobalVariables::getInstance();
  g.settings.showTransliteration = false;
  ctrl(KeyCode::C);
  EXPECT_EQ(clipboard(), ayah.arabic + "\n" + ayah.translation + "\nAl-Kahfi 18:10\n");
  g.settings.showTranslation = false;
  ctrl(KeyCode::C);
  EXPECT_EQ(clipboard(), ayah.arabic + "\nAl-Kahfi 18:10\n");
}

TEST_F(ReaderToolsTest, TheArabicCopiedIsTheSourceTextOfEveryAyah) {
  std::ifstream in(QR_TEST_RESOURCE_ROOT "/arabic/18.dat");
  ReaderTools& tools = scene->reading().tools();
  int ayah = 0;
  for (std::string line; std::getline(in, line); ++ayah) {
    scene->reading().setSelectedIndex(ayah);
    tools.copySelected(true);
    ASSERT_EQ(clipboard(), line + "\n") << "ayah " << ayah + 1;
  }
  EXPECT_EQ(ayah, 110);
}

TEST_F(ReaderToolsTest, SearchListsTheAyahsAndStepsThroughThem) {
  ctrl(KeyCode::F);
  type("k");
  type("ahf");
  EXPECT_EQ(fieldMessage(), "6 ayat: 9, 10, 11, 16, 17, 25. Enter ke yang pertama, F3 ke berikutnya");
  press(KeyCode::ENTER);
  EXPECT_FALSE(fieldOpen());
  EXPECT_EQ(selectedAyah(), 9);
  press(KeyCode::F3);
  EXPECT_EQ(selectedAyah(), 10);
  press(KeyCode::F3, {.shift = true});
  press(KeyCode::F3, {.shift = true});
  EXPECT_EQ(selectedAyah(), 25);  // round to the last
  waitForReadingList();
  EXPECT_EQ(topAyah(), 25);

  ctrl(KeyCode::F);
  type("موسى");
  EXPECT_EQ(fieldMessage(), "2 ayat: 60, 66. Enter ke yang pertama, F3 ke berikutnya");
  type("zzz");
  EXPECT_EQ(fieldMessage(), "Tidak ditemukan");
}

TEST_F(ReaderToolsTest, BookmarksMarkTheBadgeAndListTheAyahs) {
  auto markShown = [&](int ayah) {
    for (const auto& item : scene->reading().getList()->getActiveItems()) {
      auto* view = dynamic_cast<AyatAndTranslationView*>(item.get());
      if (view && item->index == ayah - 1) return view->getAyatView()->getBookmarkMark()->isVisible();
    }
    ADD_FAILURE() << "ayah " << ayah << " is not on screen";
    return false;
  };
  scene->reading().setSelectedIndex(1);
  ctrl(KeyCode::B);
  EXPECT_TRUE(markShown(2));
  EXPECT_FALSE(markShown(1));
  EXPECT_TRUE(showsText("Ayat 2 ditandai"));
  EXPECT_EQ(engine::SettingsStore::getInstance()->getStringForKey("bookmarks", ""), "18:2");

  tap("Panel_2/Image_4/Button_Bookmarks");
  ASSERT_TRUE(fieldOpen());
  engine::Node* row = scene->getParent()->findByPath("BookmarkList/Row_2");
  ASSERT_NE(row, nullptr);
  scene->reading().setSelectedIndex(0);
  tapAt(centreOf(row));
  EXPECT_EQ(selectedAyah(), 2);
  EXPECT_FALSE(fieldOpen());

  ctrl(KeyCode::B);
  EXPECT_FALSE(markShown(2));
  press(KeyCode::B, {.shift = true, .ctrl = true});
  EXPECT_TRUE(showsText("Belum ada penanda: Ctrl+B menandai ayat yang dipilih"));
  back();
  EXPECT_FALSE(fieldOpen());
}

// The app bookmarks an ayah and is killed: the next start shows the mark.
TEST(ReaderToolsProcessTest, ABookmarkSurvivesAKill) {
  TempDir dir;
  const std::string data = dir.file("data/");
  std::ofstream(dir.file("mark.script")) << "wait 2\ntap Panel_2/Button_to_surah\nwait 1\nkey ctrl+g\ntype 3\n"
                                         << "key Return\nwait 1\nkey ctrl+b\nsleep 600\n";
  const pid_t app = testsupport::startProgram(
      {QR_APP_BINARY, "--headless", "--data-dir", data, "--script", dir.file("mark.script")}, dir.file("app.log"));
  std::string stored;
  for (int i = 0; i < 600 && stored.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (std::filesystem::exists(data + "settings.db")) {
      stored = engine::SettingsStore(data + "settings.db").getStringForKey("bookmarks", "");
    }
  }
  ::kill(app, SIGKILL);
  EXPECT_EQ(testsupport::waitForProgram(app, std::chrono::seconds(10)), -1);
  ASSERT_EQ(stored, "18:3");

  std::ofstream(dir.file("look.script")) << "wait 2\ntap Panel_2/Button_to_surah\nwait 1\ndump " << dir.file("d.json")
                                         << "\nquit\n";
  ASSERT_EQ(
      testsupport::runProgram({QR_APP_BINARY, "--headless", "--data-dir", data, "--script", dir.file("look.script")},
                              dir.file("app2.log"), std::chrono::minutes(2)),
      0);
  // The one mark shown is the third ayah's.
  const nlohmann::json dump = nlohmann::json::parse(std::ifstream(dir.file("d.json")), nullptr, false);
  int shown = 0;
  std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& n) {
    if (n.value("name", "") == "BookmarkMark" && n.value("visible", false)) ++shown;
    for (const nlohmann::json& child : n.value("children", nlohmann::json::array())) visit(child);
  };
  visit(dump);
  EXPECT_EQ(shown, 1);
}

}  // namespace
