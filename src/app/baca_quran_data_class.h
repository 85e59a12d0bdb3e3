#pragma once
// Data source and delegate of the reading list: one item per ayah of the featured surah, and the
// selected ayah, which a tap, the ayah's menu or the recitation moves.
#include "widgets/qvx_list_view.h"

class ArabicSpritePool;
class ReadingPage;

class BacaQuranDataClass : public QVX_ListViewDataSource, public QVX_ListViewDelegate {
 public:
  // Items of `page` drawn with glyph sprites from `glyphs`.
  BacaQuranDataClass(ReadingPage& page, ArabicSpritePool& glyphs) : page_(page), glyphs_(glyphs) {}

  int numberOfItems(QVX_ListView* list) override;
  QVX_ListViewItem* itemForIndex(QVX_ListView* list, unsigned int index) override;
  void listItemClicked(QVX_ListView* list, QVX_ListViewItem* item) override;
  // A long press or the secondary button on an ayah opens its menu.
  bool listItemMenuAsked(QVX_ListView* list, QVX_ListViewItem* item, engine::Vec2 point) override;
  // Told after every move of the list: the reader's place may have changed.
  void firstItemIndex(QVX_ListView* list, int index) override;

  int selectedIndex = 0;

 private:
  ReadingPage& page_;
  ArabicSpritePool& glyphs_;
};
