#pragma once
// The reading list of the screenshot tests: the first ayahs of a surah, the first one selected,
// bound as the reading page binds them, in a list of 614 x 820 on white.
#include "engine/engine.h"
#include "engine/run/test_support.h"
#include "quran/quran_generator.h"
#include "render/ayat_and_translation_view.h"
#include "widgets/qvx_list_view.h"

namespace render_testing {

class FirstAyahs : public QVX_ListViewDataSource {
 public:
  FirstAyahs(SurahAyats surah, int count, const AyahStyle& style, ArabicSpritePool& glyphs)
      : ayats(std::move(surah)), count(count), style(style), glyphs(glyphs) {}
  int numberOfItems(QVX_ListView*) override { return count; }
  QVX_ListViewItem* itemForIndex(QVX_ListView* list, unsigned int index) override {
    auto* item = static_cast<AyatAndTranslationView*>(list->getReuseNode());
    if (!item) item = AyatAndTranslationView::create(style, glyphs);
    NewAyat* ayat = ayats[index].get();
    item->setAyatAndTranslation(ayat, ayat->transliteration, ayat->translation);
    item->index = static_cast<int>(index);
    item->selected = index == 0;
    return item;
  }
  SurahAyats ayats;
  int count;
  const AyahStyle& style;
  ArabicSpritePool& glyphs;
};

// Runs a scene with the list of `data` scrolled to its top, drawn once; the list stays in the
// running scene.
inline QVX_ListView* showReadingList(FirstAyahs& data) {
  engine::RefPtr<engine::Scene> scene(engine::Scene::create());
  scene->addChild(engine::ColorLayer::create(engine::Color4B{255, 255, 255, 255}));
  auto* list = QVX_ListView::create();
  list->setClippingRegion(engine::Rect(0, 0, 614, 820));
  list->setDataSource(&data);
  scene->addChild(list);
  engine::Director::getInstance()->runWithScene(scene.get());
  list->recreateListViewData();
  list->jumpToIndex(0);
  engine::testing::stepFrames(2);
  return list;
}

}  // namespace render_testing
