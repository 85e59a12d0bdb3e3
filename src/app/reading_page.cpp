// The reading page: the featured surah as a list of ayah items, the selected ayah, and the
// rebuilds after a change of settings.
#include "app/baca_quran_data_class.h"
#include "app/main_scene.h"
#include "engine/log.h"
#include "quran/quran_generator.h"
#include "render/ayat_and_translation_view.h"
#include "state/global_variables.h"

using namespace engine;

namespace {
// The reading list's area in the coordinates of Node_Quran.
const Rect kReadingArea(0, 0, 614, 820);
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
// list has been rebuilt from the new ones, since its items point at them until then.
void MainScene::regenerateSurahAndRebuildList() {
  SurahAyats previous = QuranGenerator::getInstance()->generateSurah(GlobalVariables::getInstance()->featuredSurah);
  std::swap(ayats, previous);
  quranListView->recreateListViewData();
}

void MainScene::loadSurahAndFillList() {
  log("===== LOADING & GENERATE QURAN");
  // The list has never been jumped, so the rebuild already opens it at the first ayah, which is
  // also the selected one.
  regenerateSurahAndRebuildList();
  nodes.nodeQuran->setPosition(-1000, 0);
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
