// The reading page's tools from the keyboard: going to an ayah, copying, searching, bookmarks
// (also through a kill of the process).
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/bookmark_list.h"
#include "app/focus_ring.h"
#include "app_fixture.h"
#include "app_process.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/settings_store.h"
#include "engine/run/scene_dump.h"
#include "engine/scene/label_truetype.h"
#include "quran/arabic_words.h"
#include "render/ayat_and_translation_view.h"
#include "screenshot_compare.h"
#include "temp_dir.h"

namespace {

using engine::KeyCode;
using engine::Vec2;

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
  // The item of an ayah on screen, or null.
  AyatAndTranslationView* itemOf(int ayah) const {
    for (const auto& item : scene->reading().getList()->getActiveItems()) {
      if (item->index == ayah - 1) return dynamic_cast<AyatAndTranslationView*>(item.get());
    }
    return nullptr;
  }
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
      if (c.selected < 100) {  // the last ones cannot reach the top
        EXPECT_EQ(topAyah(), c.selected) << c.typed;
      }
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

  GlobalVariables& g = app().globals;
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

// What an item highlights, line by line: the matched text of the transliteration and the
// translation, and the Arabic words whose drawn place is highlighted.
struct Highlighted {
  std::vector<std::string> arabic, transliteration, translation;
  bool operator==(const Highlighted&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Highlighted& h) {
  auto list = [&](const char* name, const std::vector<std::string>& texts) {
    out << name << " {";
    for (const std::string& text : texts) out << " \"" << text << "\"";
    out << " } ";
  };
  list("arabic", h.arabic);
  list("transliteration", h.transliteration);
  list("translation", h.translation);
  return out;
}

Highlighted highlightedIn(AyatAndTranslationView& item) {
  Highlighted shown;
  const NewAyat& ayah = *item.getAyat();
  std::size_t latinBoxes = 0;
  for (const SearchSpan& span : item.getSearchMatches()) {
    if (span.field == SearchField::Arabic) continue;
    const std::string& line = span.field == SearchField::Translation ? ayah.translation : ayah.transliteration;
    (span.field == SearchField::Translation ? shown.translation : shown.transliteration)
        .push_back(line.substr(span.begin, span.end - span.begin));
    ++latinBoxes;  // each of these matches lies on one line
  }
  const std::vector<engine::Rect>& boxes = item.getMatchBoxes();
  EXPECT_GE(boxes.size(), latinBoxes);
  const engine::Rect itemArea(0, -item.height, item.width, item.height);
  for (const engine::Rect& box : boxes) {
    EXPECT_TRUE(itemArea.containsPoint(box.origin) && itemArea.containsPoint(Vec2(box.maxX(), box.maxY())));
  }
  // The Arabic words: those whose drawn box (in the item's coordinates) is one of the item's boxes.
  const std::vector<ByteRange> words = arabicWords(ayah.arabic);
  const std::vector<engine::Rect>& drawn = item.getAyatView()->getWordBoxes();
  const Vec2 at = item.getAyatView()->getPosition();
  for (std::size_t w = 0; w < drawn.size() && w < words.size(); ++w) {
    const engine::Rect inItem(drawn[w].minX() + at.x, drawn[w].minY() + at.y, drawn[w].size.width,
                              drawn[w].size.height);
    if (std::find(boxes.begin(), boxes.end(), inItem) != boxes.end()) {
      shown.arabic.push_back(ayah.arabic.substr(words[w].begin, words[w].end - words[w].begin));
    }
  }
  EXPECT_EQ(boxes.size() - shown.arabic.size(), latinBoxes);
  return shown;
}

TEST_F(ReaderToolsTest, AResultsNumberIsALinkToItsAyah) {
  ctrl(KeyCode::F);
  type("kahf");  // 6 ayahs: 9, 10, 11, 16, 17, 25
  engine::Node* links = scene->getParent()->findByPath("TextPrompt/Links");
  ASSERT_NE(links, nullptr);
  engine::Node* sixteen = links->getChildByName("Link_3");
  ASSERT_NE(sixteen, nullptr);
  // Its box lies over the "16" of the message.
  auto* message = dynamic_cast<engine::BitmapLabel*>(scene->getParent()->findByPath("TextPrompt/Message"));
  const std::string& text = message->getString();
  const std::size_t at = text.find("16");
  ASSERT_NE(at, std::string::npos);
  const std::vector<engine::Rect> digits = message->rangeBoxes({{at, at + 2}});
  ASSERT_EQ(digits.size(), 1u);
  EXPECT_TRUE(engine::worldBounds(sixteen).containsPoint(
      message->convertToWorldSpace(Vec2(digits[0].midX(), digits[0].midY()))));
  tapAt(centreOf(sixteen));
  waitForReadingList();
  EXPECT_FALSE(fieldOpen());
  EXPECT_EQ(selectedAyah(), 16);
  EXPECT_NE(itemOf(16), nullptr);
  press(KeyCode::F3);
  EXPECT_EQ(selectedAyah(), 17);  // F3 goes on from the one chosen

  ctrl(KeyCode::F);
  type("zzz");
  EXPECT_TRUE(scene->getParent()->findByPath("TextPrompt/Links")->getChildren().empty());
}

TEST_F(ReaderToolsTest, TheResultsHighlightTheMatchedWordsOfEachLine) {
  struct Case {
    const char* query;
    int ayah;  // the first found, gone to with Return
    Highlighted shown;
  };
  const Case cases[] = {
      {"kahf", 9, {{}, {"kahf"}, {}}},  {"musa", 60, {{}, {"mūsā"}, {}}},      {"moses", 60, {{}, {}, {"Moses"}}},
      {"موسى", 60, {{"مُوسَىٰ"}, {}, {}}}, {"al-kahf", 9, {{}, {"al-kahf"}, {}}},  // the hyphen is left out in matching,
                                                                                // kept in the highlight
  };
  for (const Case& c : cases) {
    ctrl(KeyCode::F);
    type(c.query);
    press(KeyCode::ENTER);
    waitForReadingList();
    AyatAndTranslationView* item = itemOf(c.ayah);
    ASSERT_NE(item, nullptr) << c.query;
    EXPECT_EQ(highlightedIn(*item), c.shown) << c.query;
  }
}

TEST_F(ReaderToolsTest, TheHighlightFollowsTheResultsAndGoesWithTheSearch) {
  auto highlightedItems = [&] {
    std::vector<int> ayahs;
    for (const auto& item : scene->reading().getList()->getActiveItems()) {
      auto* view = dynamic_cast<AyatAndTranslationView*>(item.get());
      if (view && !view->getMatchBoxes().empty()) ayahs.push_back(item->index + 1);
    }
    return ayahs;
  };
  // While typing: only the ayahs on screen that match; each key replaces the results.
  ctrl(KeyCode::F);
  type("allah");
  const std::vector<int> shown = highlightedItems();
  ASSERT_FALSE(shown.empty());
  for (int ayah : shown) EXPECT_FALSE(scene->reading().tools().matchesIn(ayah).empty()) << ayah;
  type("zzz");
  EXPECT_TRUE(highlightedItems().empty());
  // Closed with the back key (the last letter gone) or Escape: nothing stays highlighted.
  while (fieldOpen()) back();
  EXPECT_TRUE(highlightedItems().empty());
  ctrl(KeyCode::F);
  type("allah");
  press(KeyCode::ESCAPE);
  EXPECT_FALSE(fieldOpen());
  EXPECT_TRUE(highlightedItems().empty());

  // After Return and through F3 the results stay; the first back puts them away and stays on the page.
  ctrl(KeyCode::F);
  type("kahf");
  press(KeyCode::ENTER);
  press(KeyCode::F3);
  waitForReadingList();
  EXPECT_FALSE(itemOf(10)->getMatchBoxes().empty());
  back();
  EXPECT_TRUE(highlightedItems().empty());
  EXPECT_TRUE(scene->reading().tools().results().empty());
  EXPECT_EQ(selectedAyah(), 10);
  EXPECT_NE(itemOf(10), nullptr) << "the first back stays on the reading page";
}

TEST_F(ReaderToolsTest, BookmarksMarkTheBadgeAndListTheAyahs) {
  auto markShown = [&](int ayah) {
    if (AyatAndTranslationView* item = itemOf(ayah)) return item->getAyatView()->getBookmarkMark()->isVisible();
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
  engine::Node* row = scene->getParent()->findByPath("BookmarkList/Page/Row_2");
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

TEST_F(ReaderToolsTest, TheBookmarkRowsShowTheLineStartTakeTheRingAndGoThere) {
  for (int ayah : {1, 10, 60}) {
    scene->reading().setSelectedIndex(ayah - 1);
    ctrl(KeyCode::B);
  }
  waitSeconds(2.5f);  // the toasts gone
  press(KeyCode::B, {.shift = true, .ctrl = true});
  // Each row's line ends within the row, cut after a word.
  for (int ayah : {1, 10, 60}) {
    engine::Node* row = scene->getParent()->findByPath("BookmarkList/Page/Row_" + std::to_string(ayah));
    ASSERT_NE(row, nullptr) << ayah;
    auto* text = dynamic_cast<engine::BitmapLabel*>(row->getChildByName("Text"));
    ASSERT_NE(text, nullptr) << ayah;
    EXPECT_LT(engine::worldBounds(text).maxX(), engine::worldBounds(row).maxX() - 10) << ayah;
    const std::string line = scene->reading().ayats()[ayah - 1]->translation;
    const std::string shown = text->getString();
    ASSERT_TRUE(shown.ends_with("…")) << shown;
    const std::string start = shown.substr(0, shown.size() - std::string("…").size());
    EXPECT_TRUE(line.starts_with(start) && line[start.size()] == ' ') << shown;
  }
  screenshot_compare::expectFrameLooksLike(QR_TEST_SOURCE_DIR "/reference/bookmark_rows.png", QR_TEST_OUTPUT_DIR,
                                           "bookmark_rows", screenshot_compare::Tolerance{24, 0.005});
  // Opened by its key, the list has its first row in the ring, which goes round its rows only;
  // Return goes to the one in it.
  ASSERT_NE(scene->focusRing().focused(), nullptr);
  EXPECT_EQ(scene->focusRing().focused()->getName(), "Row_1");
  press(KeyCode::TAB);
  EXPECT_EQ(scene->focusRing().focused()->getName(), "Row_10");
  press(KeyCode::DOWN);
  press(KeyCode::TAB);
  EXPECT_EQ(scene->focusRing().focused()->getName(), "Row_1");  // round again
  press(KeyCode::UP);
  press(KeyCode::UP);
  press(KeyCode::ENTER);
  EXPECT_FALSE(fieldOpen());
  EXPECT_EQ(selectedAyah(), 10);
}

TEST_F(ReaderToolsTest, BookmarksPastTheWindowsRoomAreOnPagesOfTheList) {
  for (int ayah = 1; ayah <= 15; ++ayah) scene->reading().tools().toggleBookmark(ayah);
  press(KeyCode::B, {.shift = true, .ctrl = true});
  auto rowsShown = [&] {
    std::vector<std::string> names;
    if (engine::Node* page = scene->getParent()->findByPath("BookmarkList/Page")) {
      for (engine::Node* row : page->getChildren()) names.push_back(row->getName());
    }
    return names;
  };
  auto rows = [](int first, int last) {
    std::vector<std::string> names;
    for (int ayah = first; ayah <= last; ++ayah) names.push_back("Row_" + std::to_string(ayah));
    return names;
  };
  auto tapRow = [&](const std::string& name) {
    engine::Node* row = scene->getParent()->findByPath("BookmarkList/Page/" + name);
    ASSERT_NE(row, nullptr) << name;
    tapAt(centreOf(row));
  };
  // A window 1024 points high has room for twelve rows: eleven bookmarks and the way on.
  std::vector<std::string> first = rows(1, 11);
  first.push_back("More");
  EXPECT_EQ(rowsShown(), first);
  EXPECT_TRUE(showsText("Penanda berikutnya (4)"));
  tapRow("More");
  std::vector<std::string> second = rows(12, 15);
  second.insert(second.begin(), "Earlier");
  EXPECT_EQ(rowsShown(), second);
  tapRow("Earlier");
  EXPECT_EQ(rowsShown(), first);
  tapRow("More");
  tapRow("Row_13");
  EXPECT_FALSE(fieldOpen());
  EXPECT_EQ(selectedAyah(), 13);
}

TEST_F(ReaderToolsTest, TheMatchesLookAsTheyShould) {
  ctrl(KeyCode::F);
  type("موسى");
  press(KeyCode::ENTER);
  waitForReadingList();
  screenshot_compare::expectFrameLooksLike(QR_TEST_SOURCE_DIR "/reference/search_highlight_arabic.png",
                                           QR_TEST_OUTPUT_DIR, "search_highlight_arabic",
                                           screenshot_compare::Tolerance{24, 0.005});
  ctrl(KeyCode::F);
  type("musa");  // the transliteration of the same ayah, with the field open over the page
  screenshot_compare::expectFrameLooksLike(QR_TEST_SOURCE_DIR "/reference/search_highlight.png", QR_TEST_OUTPUT_DIR,
                                           "search_highlight", screenshot_compare::Tolerance{24, 0.005});
}

TEST(BookmarkListRows, ALineStartIsCutAtAWordToFitItsRow) {
  // One unit a character, "…" included.
  auto characters = [](const std::string& text) {
    return static_cast<float>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  };
  struct Case {
    const char* line;
    float width;
    const char* shown;
  };
  const Case cases[] = {
      {"", 12, ""},
      {"short line", 10, "short line"},
      {"the cave and the inscription", 12, "the cave…"},
      {"[Mention] when the youths", 12, "[Mention]…"},
      {"one  two three", 8, "one…"},           // the spaces go with the cut
      {"Sulaimān's kingdom", 9, "Sulaimān…"},  // no word fits: whole characters
      {"ā", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BookmarkList::lineStart(c.line, c.width, characters), c.shown) << c.line;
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
