// The translation chooser's rows: every name of the catalogue shows whole inside its row.
#include "app/translasi_list_delegate.h"
#include "app_fixture.h"
#include "state/translation_label.h"

using TranslationRows = AppFixture;

TEST_F(TranslationRows, EveryCatalogueNameShowsWholeInsideItsRow) {
  const auto& catalogue = app().globals.translationList;
  ASSERT_EQ(catalogue.size(), 100u);
  engine::RefPtr<TranslateItem> row =
      TranslateItem::create(catalogue[0].get(), {}, app().globals.uiBitmapFont, app().strings);
  int shrunk = 0;
  for (const auto& entry : catalogue) {
    row->setEntity(entry.get(), {});  // as a reused row is bound again
    engine::BitmapLabel* name = row->nameLabel;
    ASSERT_EQ(name->getString(), translationLabel(entry->name, app().strings));
    // At most two lines, inside the row's panel and left of the check mark.
    EXPECT_LE(name->getContentSize().height, 2 * name->getLineHeight() + 0.01f) << entry->name;
    const engine::Rect box = name->getBoundingBox();
    const engine::Size panel = row->background->getContentSize();
    EXPECT_TRUE(box.minX() >= 0 && box.minY() >= 0 && box.maxY() <= panel.height) << entry->name;
    EXPECT_LT(box.maxX(), row->checkSprite->getBoundingBox().minX()) << entry->name;
    EXPECT_LE(panel.height, row->getHeight() + 2) << entry->name;
    EXPECT_GE(name->getScale(), 0.5f) << entry->name;
    shrunk += name->getScale() < 0.9f;
  }
  EXPECT_LT(shrunk, 20);  // most names keep the usual size
}
