// The reading page: the featured surah as a list of ayah items, the selected ayah, and the
// rebuilds after a change of settings.
#include "app/baca_quran_data_class.h"
#include "app/main_scene.h"
#include "engine/base/log.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/bitmap_font.h"
#include "engine/scene/label_truetype.h"
#include "quran/quran_generator.h"
#include "render/ayat_and_translation_view.h"
#include "render/ayat_view.h"
#include "state/global_variables.h"

using namespace engine;

namespace {
// The reading list's area in the coordinates of Node_Quran.
const Rect kReadingArea(0, 0, 614, 820);
const char* kPositionTimer = "saveReadingPosition";
const char* kPreloadTimer = "preloadReadingResources";
// While the reader scrolls, the position is written at most this often.
constexpr float kPositionWriteInterval = 1.0f;
// The size of the ayah items' translation lines (AyatAndTranslationView).
constexpr float kTranslationFontSize = 32;
}  // namespace

int BacaQuranDataClass::numberOfItems(QVX_ListView*) {
  return GlobalVariables::getInstance()->featuredSurahEntity->ayahCount;
}

QVX_ListViewItem* BacaQuranDataClass::itemForIndex(QVX_ListView* list, unsigned int index) {
  auto* item = dynamic_cast<AyatAndTranslationView*>(list->getReuseNode());
  if (!item) {
    log("Menu::itemForIndex Null");
    item = AyatAndTranslationView::create();
  }
  log("Menu::itemForIndex SET AYAT NYA");
  scene->lastBoundIndex = static_cast<int>(index);
  // The loader may deliver fewer ayahs than the table counts; such an item shows nothing.
  NewAyat* ayat = index < scene->ayats.size() ? scene->ayats[index].get() : nullptr;
  if (!ayat) {
    logWarn("Menu::itemForIndex: no ayah record at index %u", index);
    static NewAyat emptyAyat;
    ayat = &emptyAyat;
  }
  item->setAyatAndTranslation(ayat, ayat->transliteration, ayat->translation);
  item->index = static_cast<int>(index);
  item->selected = static_cast<int>(index) == selectedIndex;
  log("Menu::itemForIndex FINISH SET AYAT");
  return item;
}

void BacaQuranDataClass::listItemClicked(QVX_ListView* list, QVX_ListViewItem* item) {
  if (!item) return;
  selectedIndex = item->index;
  list->invalidate();
  scene->readingPositionMoved();
}

void BacaQuranDataClass::firstItemIndex(QVX_ListView*, int) { scene->readingPositionMoved(); }

// The glyph atlas and the reading list's fonts are read during the opening animation, one a
// step, so that neither the first frame nor the first fill of the list waits for them.
void MainScene::preloadReadingResources() {
  const float kStartAfter = 0.1f;  // past the first frames
  auto next = std::make_shared<int>(0);
  schedule(
      [this, next](float) {
        GlobalVariables* g = GlobalVariables::getInstance();
        switch ((*next)++) {
          case 0: AyatView::loadGlyphAtlas(); break;
          case 1: BitmapFont::load(g->latinBitmapFont); break;
          case 2: BitmapFont::load(g->latinTransBitmapFont); break;
          case 3: BitmapFont::load(g->uiBitmapFont); break;
          default:
            // Laying out once loads the translation font and fills fontconfig's caches.
            TrueTypeLabel::create("", g->translationTtfFont, kTranslationFontSize)->getContentSize();
            unschedule(kPreloadTimer);
        }
      },
      kPreloadTimer, kStartAfter);
}

void MainScene::createReadingList() {
  bacaQuranData = std::make_unique<BacaQuranDataClass>(this);
  quranListView = QVX_ListView::create();
  quranListView->setClippingRegion(kReadingArea);
  quranListView->setDataSource(bacaQuranData.get());
  quranListView->setDelegate(bacaQuranData.get());
  nodes.nodeQuran->addChild(quranListView);
  nodes.nodeQuran->setPosition(-1000, 0);
}

// A new generation of the featured surah replaces `ayats`; the old records stay alive until the
// list has been rebuilt from the new ones, since its items point at them until then. The reader
// stays where they were: the same first ayah in the area, as far in, and the same selection.
void MainScene::regenerateSurahAndRebuildList() {
  const QVX_ListView::ScrollPosition place = quranListView->getScrollPosition();
  SurahAyats previous = QuranGenerator::getInstance()->generateSurah(GlobalVariables::getInstance()->featuredSurah);
  std::swap(ayats, previous);
  quranListView->scrollToPosition(place);
}

void MainScene::fitReadingListToPanel(bool panelUp) {
  Node* panel = nodes.recitationPanel;
  const float panelTop =
      panelUp ? quranListView->convertToNodeSpace(panel->convertToWorldSpace(Vec2(0, panel->getContentSize().height))).y
              : kReadingArea.minY();
  quranListView->setClippingRegion(
      Rect(kReadingArea.minX(), panelTop, kReadingArea.size.width, kReadingArea.size.height - panelTop));
}

void MainScene::loadSurahAndFillList() {
  log("===== LOADING & GENERATE QURAN");
  // The page opens where the reader left it, the surah's start the first time.
  const int ayahCount = GlobalVariables::getInstance()->featuredSurahEntity->ayahCount;
  savedReadingPosition = ReadingPosition::load(*SettingsStore::getInstance(), ayahCount);
  bacaQuranData->selectedIndex = savedReadingPosition.selectedIndex;
  ayats = QuranGenerator::getInstance()->generateSurah(GlobalVariables::getInstance()->featuredSurah);
  quranListView->scrollToPosition({savedReadingPosition.firstIndex, savedReadingPosition.offset});
  log("reading page opens at ayah %d, %.0f points in, ayah %d selected", savedReadingPosition.firstIndex + 1,
      savedReadingPosition.offset, savedReadingPosition.selectedIndex + 1);
  nodes.nodeQuran->setPosition(-1000, 0);
}

void MainScene::readingPositionMoved() {
  if (ayats.empty() || isScheduled(kPositionTimer)) return;
  schedule([this](float) { saveReadingPosition(); }, kPositionTimer, kPositionWriteInterval);
}

void MainScene::saveReadingPosition() {
  unschedule(kPositionTimer);
  if (ayats.empty()) return;  // the list was never filled: nothing the reader saw
  const QVX_ListView::ScrollPosition shown = quranListView->getScrollPosition();
  const ReadingPosition now{shown.index, shown.offset, bacaQuranData->selectedIndex};
  if (now == savedReadingPosition) return;
  now.save(*SettingsStore::getInstance());
  savedReadingPosition = now;
}

void MainScene::resetAllAyyahGenerated() {
  for (auto& ayat : ayats) ayat->generated = false;
  quranListView->invalidate();
  GlobalVariables::getInstance()->saveSetting();
}

void MainScene::mushafTransationChanged() {
  regenerateSurahAndRebuildList();
  GlobalVariables::getInstance()->saveSetting();
}
