// The ayah's menu, opened by a right-click, a long press and the keyboard, and what its entries
// do; long presses against taps and drags; Escape against Backspace in the text fields.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/ayah_menu.h"
#include "app/filter_field.h"
#include "app/focus_ring.h"
#include "app_fixture.h"
#include "audio_fixtures.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/settings_store.h"
#include "quran/recitation_files.h"

namespace {

using engine::KeyCode;
using engine::Vec2;

enum class Opening { RightClick, LongPress, MenuKey, ShiftF10 };

class AyahMenuTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    openReadingPage();
  }

  engine::EventDispatcher* input() const { return engine::Director::getInstance()->getEventDispatcher(); }
  void press(KeyCode key, engine::KeyModifiers held = {}) {
    input()->keyPressed(key, held);
    input()->keyReleased(key, held);
    engine::testing::stepFrames(1);
  }
  void type(const std::string& text) {
    input()->textInput(text);
    engine::testing::stepFrames(1);
  }

  // Brings the ayah to the top of the list; a point on it, a little below its top.
  Vec2 showAyah(int ayah) {
    QVX_ListView* list = scene->reading().getList();
    list->jumpToIndex(ayah - 1);
    for (const auto& item : list->getActiveItems()) {
      if (item->index == ayah - 1) return item->convertToWorldSpace(Vec2(item->width / 2, -60));
    }
    ADD_FAILURE() << "ayah " << ayah << " is not on screen";
    return Vec2();
  }

  void longPress(Vec2 at) {
    input()->touchBegan(0, at);
    engine::testing::stepFrames(static_cast<int>(engine::kLongPressSeconds * 60) + 1);
    input()->touchEnded(0, at);
    engine::testing::stepFrames(1);
  }

  void openMenu(int ayah, Opening how) {
    const Vec2 at = showAyah(ayah);
    switch (how) {
      case Opening::RightClick:
        input()->secondaryButtonPressed(at);
        engine::testing::stepFrames(1);
        break;
      case Opening::LongPress: longPress(at); break;
      case Opening::MenuKey:
      case Opening::ShiftF10:
        scene->reading().setSelectedIndex(ayah - 1);
        if (how == Opening::MenuKey) {
          press(KeyCode::MENU);
        } else {
          press(KeyCode::F10, {.shift = true});
        }
        break;
    }
  }

  const AyahMenu& menu() const { return scene->reading().tools().menu(); }
  engine::Node* entry(const std::string& name) const { return menu().node().findByPath("Panel/" + name); }
  std::string caption(const std::string& name) const {
    auto* button = dynamic_cast<engine::ui::Button*>(entry(name));
    return button && button->getTitleRenderer() ? button->getTitleRenderer()->getString() : "";
  }
  std::string clipboard() const { return engine::Clipboard::getInstance()->text(); }
  int selectedAyah() const { return scene->reading().selectedIndex() + 1; }
};

TEST_F(AyahMenuTest, EachEntryDoesWhatItSaysHoweverTheMenuWasOpened) {
  ASSERT_TRUE(audio_fixtures::makeWholeRecitation(app().recitation, 0.5));
  const SurahAyats& ayats = scene->reading().ayats();
  struct Entry {
    const char* name;
    int place;  // in the menu, from the top
    std::function<void(int ayah)> check;
  };
  const Entry entries[] = {
      {"Entry_Copy", 0,
       [&](int ayah) {
         const NewAyat& a = *ayats[ayah - 1];
         EXPECT_EQ(clipboard(), a.arabic + "\n" + a.transliteration + "\n" + a.translation +
                                    "\nAl-Kahfi 18:" + std::to_string(ayah) + "\n");
         EXPECT_TRUE(showsText("Ayat " + std::to_string(ayah) + " disalin"));
       }},
      {"Entry_CopyArabic", 1, [&](int ayah) { EXPECT_EQ(clipboard(), ayats[ayah - 1]->arabic + "\n"); }},
      {"Entry_Bookmark", 2,
       [&](int ayah) {
         EXPECT_TRUE(scene->reading().tools().isBookmarked(ayah));
         const std::string stored = engine::SettingsStore::getInstance()->getStringForKey("bookmarks", "");
         EXPECT_NE((" " + stored + " ").find(" 18:" + std::to_string(ayah) + " "), std::string::npos) << stored;
       }},
      {"Entry_Play", 3,
       [&](int ayah) {
         // The opening formula, then the ayah: the recitation has reached it.
         for (int i = 0; i < 240 && scene->recitation().recitedAyah() != ayah; ++i) engine::testing::stepFrames(1);
         EXPECT_EQ(scene->recitation().recitedAyah(), ayah);
         EXPECT_TRUE(scene->recitation().isPlaying());
         scene->recitation().stop();  // the list follows the recitation no more
       }},
  };
  const Opening openings[] = {Opening::RightClick, Opening::LongPress, Opening::MenuKey, Opening::ShiftF10};
  int ayah = 3;
  for (Opening how : openings) {
    for (const Entry& e : entries) {
      SCOPED_TRACE(std::string(e.name) + " opened by way " + std::to_string(static_cast<int>(how)));
      ayah += 4;
      scene->reading().setSelectedIndex(0);
      openMenu(ayah, how);
      ASSERT_TRUE(menu().isOpen());
      EXPECT_EQ(selectedAyah(), ayah);
      EXPECT_TRUE(showsText("Ayat " + std::to_string(ayah)));
      const bool byKey = how == Opening::MenuKey || how == Opening::ShiftF10;
      if (byKey) {
        // The focus ring starts on the first entry; Down steps through them, Return presses.
        EXPECT_EQ(scene->focusRing().focused(), entry("Entry_Copy"));
        for (int i = 0; i < e.place; ++i) press(KeyCode::DOWN);
        EXPECT_EQ(scene->focusRing().focused(), entry(e.name));
        press(KeyCode::ENTER);
      } else {
        EXPECT_EQ(scene->focusRing().focused(), nullptr);
        ASSERT_NE(entry(e.name), nullptr);
        tapAt(centreOf(entry(e.name)));
      }
      EXPECT_FALSE(menu().isOpen());
      e.check(ayah);
      waitSeconds(2);  // the toast goes
    }
  }
}

TEST_F(AyahMenuTest, ItsBookmarkEntryRemovesAMarkInTheInterfacesLanguage) {
  openMenu(5, Opening::RightClick);
  EXPECT_EQ(caption("Entry_Bookmark"), "Tandai");
  tapAt(centreOf(entry("Entry_Bookmark")));
  openMenu(5, Opening::RightClick);
  EXPECT_EQ(caption("Entry_Bookmark"), "Hapus tanda");
  press(KeyCode::ESCAPE);
  scene->useLanguage(1);
  openMenu(5, Opening::RightClick);
  EXPECT_EQ(caption("Entry_Bookmark"), "Remove the bookmark");
  EXPECT_EQ(caption("Entry_Play"), "Play from here");
  tapAt(centreOf(entry("Entry_Bookmark")));
  EXPECT_FALSE(scene->reading().tools().isBookmarked(5));
  EXPECT_EQ(engine::SettingsStore::getInstance()->getStringForKey("bookmarks", "x"), "");
}

TEST_F(AyahMenuTest, ClosesOnEscapeTheBackKeyOrAClickBesideItAndStaysInTheWindow) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Rect window(0, 0, win.width, win.height);
  const auto inWindow = [&](const engine::Rect& r) {
    return r.size.width > 0 && window.containsPoint(Vec2(r.minX(), r.minY())) &&
           window.containsPoint(Vec2(r.maxX(), r.maxY()));
  };
  // Opened near the bottom right corner, it opens to the left of the pointer and above it.
  showAyah(1);
  const Vec2 corner(win.width - 10, 30);
  input()->secondaryButtonPressed(corner);
  engine::testing::stepFrames(1);
  ASSERT_TRUE(menu().isOpen());
  EXPECT_TRUE(inWindow(menu().bounds()));
  EXPECT_LE(menu().bounds().maxX(), corner.x);
  EXPECT_GE(menu().bounds().minY(), corner.y);

  // Escape closes the menu and leaves the page where it is, on its press and its release.
  press(KeyCode::ESCAPE);
  EXPECT_FALSE(menu().isOpen());
  waitForAnimations();
  EXPECT_EQ(scene->currentPage(), PageId::Reading);

  openMenu(2, Opening::MenuKey);
  EXPECT_TRUE(inWindow(menu().bounds()));
  back();
  EXPECT_FALSE(menu().isOpen());
  EXPECT_EQ(scene->currentPage(), PageId::Reading);

  // A click beside it closes it and does nothing else: the selection stays.
  engine::Clipboard::getInstance()->setText("before");
  openMenu(4, Opening::LongPress);
  ASSERT_TRUE(menu().isOpen());
  tapAt(Vec2(menu().bounds().maxX() + 5, menu().bounds().minY() - 40));
  EXPECT_FALSE(menu().isOpen());
  EXPECT_EQ(selectedAyah(), 4);
  EXPECT_EQ(clipboard(), "before");
}

TEST_F(AyahMenuTest, ALongPressIsNoTapNorScrollAndADragIsNoLongPress) {
  QVX_ListView* list = scene->reading().getList();
  // Held, then moved far and let go: the menu stays, the list has not moved.
  const Vec2 at = showAyah(6);
  waitForReadingList();
  // Where the ayah's top stands, in the window.
  const auto ayahTop = [&] {
    for (const auto& item : list->getActiveItems()) {
      if (item->index == 5) return item->convertToWorldSpace(Vec2()).y;
    }
    return -1.0f;
  };
  const float before = ayahTop();
  const auto moved = [&] { return std::fabs(ayahTop() - before) > 0.5f; };
  input()->touchBegan(0, at);
  engine::testing::stepFrames(static_cast<int>(engine::kLongPressSeconds * 60) + 1);
  ASSERT_TRUE(menu().isOpen());
  for (int i = 1; i <= 10; ++i) {
    input()->touchMoved(0, at + Vec2(0, 30.0f * i));
    engine::testing::stepFrames(1);
  }
  input()->touchEnded(0, at + Vec2(0, 300));
  waitForReadingList();
  EXPECT_TRUE(menu().isOpen());
  EXPECT_FALSE(moved());
  press(KeyCode::ESCAPE);

  // A slow drag of a whole second scrolls and opens nothing.
  drag(at, at + Vec2(0, 200), 60);
  waitForReadingList();
  EXPECT_FALSE(menu().isOpen());
  EXPECT_TRUE(moved());
}

// Backspace deletes a character in each field and nothing more; Escape closes the reading page's
// fields, and clears the chooser's filter before it leaves the chooser.
TEST_F(AyahMenuTest, EscapeClosesAFieldAndBackspaceDeletesInIt) {
  ReaderTools& tools = scene->reading().tools();
  for (KeyCode shortcut : {KeyCode::G, KeyCode::F}) {
    press(shortcut, {.ctrl = true});
    ASSERT_TRUE(tools.fieldOpen());
    type("12");
    press(KeyCode::BACKSPACE);
    auto* text = dynamic_cast<engine::TrueTypeLabel*>(scene->findByPath("TextPrompt/Text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "1|");
    press(KeyCode::BACKSPACE);
    press(KeyCode::BACKSPACE);  // on an empty field: nothing
    EXPECT_TRUE(tools.fieldOpen());
    type("7");
    press(KeyCode::ESCAPE);
    EXPECT_FALSE(tools.fieldOpen());
    waitForAnimations();
    EXPECT_EQ(scene->currentPage(), PageId::Reading);
  }

  tap("Panel_2/Image_4/Button_6");
  waitForAnimations();
  tap("Panel_2/Image_2_1_0/Button_15");
  waitForAnimations();
  ASSERT_EQ(scene->currentPage(), PageId::Translations);
  const FilterField& filter = *scene->chooser().getFilter();
  type("ind");
  press(KeyCode::BACKSPACE);
  EXPECT_EQ(filter.getText(), "in");
  press(KeyCode::BACKSPACE);
  press(KeyCode::BACKSPACE);
  press(KeyCode::BACKSPACE);
  waitForAnimations();
  EXPECT_EQ(scene->currentPage(), PageId::Translations) << "Backspace on an empty filter stays";
  type("ind");
  press(KeyCode::ESCAPE);
  waitForAnimations();
  EXPECT_EQ(scene->currentPage(), PageId::Translations);
  EXPECT_EQ(filter.getText(), "");
  press(KeyCode::ESCAPE);
  waitForAnimations();
  EXPECT_EQ(scene->currentPage(), PageId::Settings);
}

}  // namespace
