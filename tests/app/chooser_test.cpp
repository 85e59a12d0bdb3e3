// The translation chooser shows the truth: the tick on the translation in use, a mark on those on
// the machine; a missing one is asked for at once and the tick moves only when it is in use; the
// filter at the top narrows the list as the reader types.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/download_overlay.h"
#include "app/filter_field.h"
#include "app/settings_panel.h"
#include "app/translation_chooser.h"
#include "app_fixture.h"
#include "engine/platform/settings_store.h"
#include "test_http_server.h"

namespace {

using testsupport::TestHttpServer;

const std::string kServedTree = std::string(QR_TEST_RESOURCE_ROOT) + "/fileserver";
constexpr int kFrench = 32;

class ChooserTest : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    openSettings();
    tap("Panel_2/Image_2_1_0/Button_15");
    waitForAnimations();
    inUse = app().globals.settings.translation;
  }

  TranslationChooser& chooser() { return scene->chooser(); }

  int positionOf(int id) const {
    const auto& catalogue = app().globals.translationList;
    for (std::size_t i = 0; i < catalogue.size(); ++i)
      if (catalogue[i]->id == id) return static_cast<int>(i);
    return -1;
  }

  // The row of a translation, brought into view.
  TranslateItem* row(int id) {
    QVX_ListView* list = chooser().getList();
    const auto& shown = chooser().shownPositions();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] != positionOf(id)) continue;
      list->jumpToIndex(static_cast<int>(i));
      engine::testing::stepFrames(1);
      for (const auto& item : list->getActiveItems())
        if (item->index == static_cast<int>(i)) return dynamic_cast<TranslateItem*>(item.get());
    }
    return nullptr;
  }

  bool ticked(int id) {
    TranslateItem* r = row(id);
    return r && r->checkSprite->isVisible();
  }
  bool markedOnMachine(int id) {
    TranslateItem* r = row(id);
    return r && r->onMachineSprite->isVisible();
  }

  void tapRow(int id) {
    TranslateItem* r = row(id);
    ASSERT_NE(r, nullptr) << id;
    tapAt(centreOf(r->background));
  }

  Dialog* question() {
    waitSeconds(0.4f);
    return app().dialogs.getCurrentDialog();
  }

  void answer(int button) {
    Dialog* dialog = question();
    ASSERT_NE(dialog, nullptr) << "the download question";
    tapAt(centreOf(dialog->getButton(button)));
    waitSeconds(0.6f);
  }

  // Frames and real time until the download overlay has gone (the server answers on its thread).
  void waitForDownload() {
    for (int i = 0; i < 400 && !scene->overlay().isShown(); ++i) engine::testing::stepFrames(1);
    for (int i = 0; i < 2000 && scene->overlay().isShown(); ++i) {
      engine::testing::stepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(scene->overlay().isShown());
  }

  int inUse = 0;
};

TEST_F(ChooserTest, TheTickIsOnTheTranslationInUseAndTheShippedOnesAreMarked) {
  EXPECT_TRUE(ticked(inUse));
  const int otherShipped = inUse == 27 ? 40 : 27;
  EXPECT_FALSE(ticked(otherShipped));
  EXPECT_TRUE(markedOnMachine(otherShipped));
  EXPECT_FALSE(markedOnMachine(inUse));  // the tick says it already
  EXPECT_FALSE(ticked(kFrench));
  EXPECT_FALSE(markedOnMachine(kFrench));
}

TEST_F(ChooserTest, ATranslationOnTheMachineIsUsedAtOnce) {
  const int otherShipped = inUse == 27 ? 40 : 27;
  tapRow(otherShipped);
  EXPECT_EQ(app().dialogs.getCurrentDialog(), nullptr);
  EXPECT_EQ(app().globals.settings.translation, otherShipped);
  EXPECT_TRUE(ticked(otherShipped));
  EXPECT_FALSE(ticked(inUse));
  EXPECT_TRUE(markedOnMachine(inUse));
}

// A missing translation is asked for as soon as it is tapped; the tick stays where it was after
// No and after a failed download, and moves once the download is in use.
TEST_F(ChooserTest, AMissingTranslationIsAskedForAtOnceAndTheTickMovesOnlyWhenItIsInUse) {
  TestHttpServer server(kServedTree);
  ASSERT_TRUE(server.started());
  app().translations.setBaseUrl(server.baseUrl());

  tapRow(kFrench);
  ASSERT_NE(question(), nullptr) << "asked at once, still in the chooser";
  EXPECT_EQ(scene->currentPage(), PageId::Translations);
  EXPECT_TRUE(ticked(inUse));
  EXPECT_FALSE(ticked(kFrench));
  answer(2);  // no
  EXPECT_TRUE(ticked(inUse));
  EXPECT_FALSE(ticked(kFrench));
  EXPECT_TRUE(server.requestedPaths().empty());

  server.setFault(TestHttpServer::Fault::NotFound, 1);
  tapRow(kFrench);
  answer(1);  // yes, but the server has no such file
  waitForDownload();
  EXPECT_EQ(app().globals.settings.translation, inUse);
  EXPECT_TRUE(ticked(inUse));
  EXPECT_FALSE(ticked(kFrench));
  EXPECT_FALSE(markedOnMachine(kFrench));

  tapRow(kFrench);
  answer(1);  // yes, and the server recovered
  waitForDownload();
  EXPECT_EQ(app().globals.settings.translation, kFrench);
  EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey("translation", 0), kFrench)
      << "kept for the next start";
  EXPECT_TRUE(ticked(kFrench));
  EXPECT_FALSE(ticked(inUse));
  EXPECT_TRUE(markedOnMachine(inUse));
  EXPECT_EQ(server.requestedPaths().size(), 2u);
}

// Typing narrows the list, the back key takes off a character, and leaves once the filter is empty.
TEST_F(ChooserTest, TheFilterNarrowsTheListAsTheReaderTypes) {
  engine::EventDispatcher* keys = engine::Director::getInstance()->getEventDispatcher();
  keys->keyPressed(engine::KeyCode::SPACE);  // typed as a space, not a page down
  for (const char* typed : {"f", "r", "e", "n"}) keys->textInput(typed);
  engine::testing::stepFrames(1);
  EXPECT_EQ(chooser().getFilter()->getText(), "fren");
  EXPECT_EQ(chooser().shownPositions(), std::vector<int>{positionOf(kFrench)});
  EXPECT_NE(row(kFrench), nullptr);

  keys->textInput(" hamid");
  EXPECT_EQ(chooser().shownPositions(), std::vector<int>{positionOf(kFrench)});
  keys->textInput("x");
  EXPECT_TRUE(chooser().shownPositions().empty());
  EXPECT_TRUE(chooser().getList()->getEmptyLabel()->isVisible());

  for (int i = 0; i < 11; ++i) back();
  EXPECT_EQ(chooser().getFilter()->getText(), "");
  EXPECT_EQ(chooser().shownPositions().size(), 100u);
  EXPECT_EQ(scene->currentPage(), PageId::Translations);
  // A character of two bytes is taken off whole.
  keys->textInput("bulaç");
  EXPECT_EQ(chooser().shownPositions(), std::vector<int>{positionOf(84)});  // "Ali Bulaç"
  back();
  EXPECT_EQ(chooser().getFilter()->getText(), "bula");
  for (int i = 0; i < 4; ++i) back();
  EXPECT_EQ(scene->currentPage(), PageId::Translations);
  back();  // with nothing left to take off, the back key leaves
  waitForAnimations();
  EXPECT_EQ(scene->currentPage(), PageId::Settings);
}

}  // namespace
