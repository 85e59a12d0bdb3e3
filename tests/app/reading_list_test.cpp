// The reading list over the real ayah items: swipes, jumps near the end, the recitation panel, and
// the rebuilds after a change of settings.
#include <functional>
#include <sstream>
#include <tuple>
#include <vector>

#include "app/translasi_list_delegate.h"
#include "app_fixture.h"
#include "render/ayat_and_translation_view.h"

class ReadingList : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    openReadingPage();
    list = scene->reading().getList();
    count = app().globals.featuredSurahEntity->ayahCount;
  }

  const engine::Rect& area() const { return list->getClippingRegion(); }
  float lastBottom() const {
    const auto& last = list->getActiveItems().back();
    return last->getPositionY() - last->getHeight();
  }
  // The area is covered from edge to edge, or the data ends inside it.
  ::testing::AssertionResult covered() const {
    const auto& items = list->getActiveItems();
    if (items.empty()) return ::testing::AssertionFailure() << "no items";
    if (items.front()->getPositionY() < area().maxY() && items.front()->index > 0)
      return ::testing::AssertionFailure() << "a gap above item " << items.front()->index;
    if (lastBottom() > area().minY() && items.back()->index + 1 < count)
      return ::testing::AssertionFailure() << "a gap below item " << items.back()->index;
    return ::testing::AssertionSuccess();
  }

  // Without the transliteration and translation lines the last ayahs together are shorter than
  // the area.
  void showArabicOnly() {
    app().globals.settings.showTransliteration = false;
    app().globals.settings.showTranslation = false;
    list->invalidate();
  }

  QVX_ListView* list = nullptr;
  int count = 0;
};

// The same 500-point swipe towards the end, from the same place mid-surah, at falling speeds: a
// faster swipe never ends nearer than a slower one, and every swipe ends past a slow drag.
TEST_F(ReadingList, AFasterSwipeOfTheSameDistanceNeverScrollsLess) {
  const int frames[] = {3, 4, 6, 10, 15, 20, 29, 40};  // 40 frames: a slow drag, no glide
  std::vector<std::tuple<int, float>> ends;
  std::ostringstream table;
  for (int n : frames) {
    list->scrollToPosition({40, 0});
    waitForReadingList();
    drag(engine::Vec2(307, 150), engine::Vec2(307, 650), n);
    waitForReadingList();
    ASSERT_TRUE(covered()) << n << " frames";
    const QVX_ListView::ScrollPosition end = list->getScrollPosition();
    ends.emplace_back(end.index, end.offset);
    table << n << " frames: ayah " << end.index + 1 << " + " << end.offset << "\n";
  }
  for (std::size_t k = 1; k < ends.size(); ++k) EXPECT_GE(ends[k - 1], ends[k]) << table.str();
  EXPECT_GT(ends.front(), ends.back()) << table.str();
  EXPECT_GT(std::get<0>(ends[0]), 41) << table.str();  // a quick flick glides over several ayahs
}

TEST_F(ReadingList, AFlickAtTheEndStopsWithTheLastAyahOnTheBottomEdge) {
  list->scrollToPosition({count - 3, 0});
  waitForReadingList();
  drag(engine::Vec2(307, 150), engine::Vec2(307, 650), 3);
  waitForReadingList();
  EXPECT_EQ(list->getActiveItems().back()->index, count - 1);
  EXPECT_FLOAT_EQ(lastBottom(), area().minY());
  EXPECT_TRUE(covered());
}

// A jump to one of the last ayahs (the recitation's, or a stored place) shows the surah's end
// with no white space under the last ayah, and the ayah jumped to in the area.
TEST_F(ReadingList, AJumpNearTheEndStandsAtTheRealEnd) {
  showArabicOnly();
  for (int index : {count - 1, count - 2, count - 3}) {
    list->jumpToIndex(index);
    waitForReadingList();
    EXPECT_TRUE(covered()) << "jump to " << index;
    const auto& first = list->getActiveItems().front();
    const bool onTop = first->index == index && first->getPositionY() == area().maxY();
    EXPECT_TRUE(onTop || lastBottom() == area().minY()) << "jump to " << index;
    bool shown = false;
    for (const auto& item : list->getActiveItems())
      shown |= item->index == index && !list->isItemOutOfSight(item.get());
    EXPECT_TRUE(shown) << "jump to " << index;
  }
  list->jumpToIndex(3);  // mid-surah the ayah jumped to is on top
  waitForReadingList();
  EXPECT_EQ(list->getActiveItems().front()->index, 3);
  EXPECT_FLOAT_EQ(list->getActiveItems().front()->getPositionY(), area().maxY());
}

// While the recitation panel is up, the list ends at the panel's top: the last ayah can be
// scrolled above the panel; with the panel gone the list reaches the screen's bottom again.
TEST_F(ReadingList, TheRecitationPanelIsTheListsBottomWhileItIsUp) {
  tap("Panel_2/Image_4/Button_7");
  waitForAnimations();
  engine::Node* panel = node("Panel_4");
  const float panelTop = panel->convertToWorldSpace(engine::Vec2(0, panel->getContentSize().height)).y;
  EXPECT_FLOAT_EQ(list->convertToWorldSpace(engine::Vec2(0, area().minY())).y, panelTop);
  EXPECT_FLOAT_EQ(area().maxY(), 820);
  showArabicOnly();
  list->jumpToIndex(count - 1);
  waitForReadingList();
  EXPECT_FLOAT_EQ(lastBottom(), area().minY());

  tap("Panel_2/Image_4/Button_7");
  waitForAnimations();
  waitForReadingList();
  EXPECT_FLOAT_EQ(area().minY(), 0);
  EXPECT_FLOAT_EQ(lastBottom(), 0);
  EXPECT_TRUE(covered());
}

// Starts mid-surah with a selection, then opens the settings panel.
class ReadingListSettings : public ReadingList {
 protected:
  void SetUp() override {
    ReadingList::SetUp();
    list->scrollToPosition({40, 120});
    scene->reading().setSelectedIndex(41);
    list->invalidate();
    waitForReadingList();
    tap("Panel_2/Image_4/Button_6");
    waitForAnimations();
  }
  // The place and the selection stay; the selected item shows as selected.
  void expectPlaceKept(const std::string& change) {
    waitForReadingList();
    const QVX_ListView::ScrollPosition now = list->getScrollPosition();
    EXPECT_EQ(now.index, 40) << change;
    EXPECT_NEAR(now.offset, 120, 0.01) << change;
    EXPECT_EQ(scene->reading().selectedIndex(), 41) << change;
    for (const auto& item : list->getActiveItems()) {
      EXPECT_EQ(static_cast<AyatAndTranslationView*>(item.get())->selected, item->index == 41) << change;
    }
    EXPECT_TRUE(covered()) << change;
  }
  // Whether any glyph of the ayahs on screen is drawn in a tajweed colour.
  bool anyColouredGlyph() const {
    for (const auto& item : list->getActiveItems()) {
      for (const auto& glyph : static_cast<AyatAndTranslationView*>(item.get())->getAyatView()->getGlyphSprites()) {
        if (!(glyph->getColor() == engine::Color3B{0, 0, 0})) return true;
      }
    }
    return false;
  }
};

TEST_F(ReadingListSettings, ARebuildKeepsTheFirstAyahItsOffsetAndTheSelection) {
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"transliteration style", [&] { tap("Panel_2/Image_2_1/Button_15_0_0"); }},
      {"glyph set", [&] { tap("Panel_2/Image_2_1_0_0/Button_15_0"); }},
      {"translation",
       [&] {
         const auto& catalogue = app().globals.translationList;
         for (std::size_t i = 0; i < catalogue.size(); ++i) {
           if (catalogue[i]->id == 40) scene->chooser().choose(static_cast<int>(i));
         }
         ASSERT_EQ(app().globals.settings.translation, 40);
       }},
  };
  for (const auto& [name, apply] : changes) {
    apply();
    expectPlaceKept(name);
  }
}

TEST_F(ReadingListSettings, SwitchesLayTheAyahsOnScreenOutAgainInPlace) {
  ASSERT_TRUE(anyColouredGlyph());
  tap("Panel_2/Image_2/Button_2");
  EXPECT_FALSE(anyColouredGlyph());
  expectPlaceKept("tajweed off");
  tap("Panel_2/Image_2/Button_2");
  EXPECT_TRUE(anyColouredGlyph());

  const float before = list->getActiveItems().front()->getHeight();
  tap("Panel_2/Image_2_1/Button_2");
  expectPlaceKept("transliteration off");
  tap("Panel_2/Image_2_1_0/Button_2_0");
  expectPlaceKept("translation off");
  EXPECT_LT(list->getActiveItems().front()->getHeight(), before);
  tap("Panel_2/Image_2_1_0/Button_2_0");
  tap("Panel_2/Image_2_1/Button_2");
  expectPlaceKept("both lines on again");
  EXPECT_FLOAT_EQ(list->getActiveItems().front()->getHeight(), before);
}
