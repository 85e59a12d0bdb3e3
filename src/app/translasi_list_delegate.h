#pragma once
// The translation chooser's rows and their data source: the whole catalogue, one row per entry,
// the marked row being the user's choice.
#include <string>

#include "engine/scene/label_bitmap.h"
#include "engine/scene/sprite.h"
#include "state/translation_entity.h"
#include "widgets/qvx_list_view.h"

class GlobalVariables;
class i18n;

class TranslateItem : public QVX_ListViewItem {
 public:
  // A row in `font`, naming the translation as the interface does.
  static TranslateItem* create(TranslationEntity* entity, bool marked, const std::string& font, const i18n& strings);
  ~TranslateItem() override = default;
  const char* kind() const override { return "translateitem"; }
  void setEntity(TranslationEntity* entity, bool marked);

  TranslationEntity* entity = nullptr;  // not owned
  engine::Scale9Sprite* background = nullptr;
  engine::BitmapLabel* nameLabel = nullptr;
  engine::Sprite* checkSprite = nullptr;

 private:
  TranslateItem(TranslationEntity* entity, bool marked, const std::string& font, const i18n& strings);
  void showMarked(bool marked);
  void showName(const std::string& name);

  const i18n& strings_;
};

class TranslasiListDelegate : public QVX_ListViewDelegate, public QVX_ListViewDataSource {
 public:
  TranslasiListDelegate(const GlobalVariables& globals, const i18n& strings) : globals_(globals), strings_(strings) {}
  void listItemClicked(QVX_ListView* list, QVX_ListViewItem* item) override;
  int numberOfItems(QVX_ListView* list) override;
  QVX_ListViewItem* itemForIndex(QVX_ListView* list, unsigned int index) override;

  int selectedIndex = 0;

 private:
  const GlobalVariables& globals_;
  const i18n& strings_;
};
