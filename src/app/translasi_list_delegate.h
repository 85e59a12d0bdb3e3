#pragma once
// The translation chooser's rows and their data source: the whole catalogue, one row per entry,
// the marked row being the user's choice.
#include "engine/scene/label_bitmap.h"
#include "engine/scene/sprite.h"
#include "state/translation_entity.h"
#include "widgets/qvx_list_view.h"

class MainScene;

class TranslateItem : public QVX_ListViewItem {
 public:
  static TranslateItem* create(TranslationEntity* entity, bool marked);
  ~TranslateItem() override = default;
  const char* kind() const override { return "translateitem"; }
  void setEntity(TranslationEntity* entity, bool marked);

  TranslationEntity* entity = nullptr;  // not owned
  engine::Scale9Sprite* background = nullptr;
  engine::BitmapLabel* nameLabel = nullptr;
  engine::Sprite* checkSprite = nullptr;

 private:
  TranslateItem(TranslationEntity* entity, bool marked);
  void showMarked(bool marked);
  void showName(const std::string& name);
};

class TranslasiListDelegate : public QVX_ListViewDelegate, public QVX_ListViewDataSource {
 public:
  explicit TranslasiListDelegate(MainScene* owner) : scene(owner) {}
  void listItemClicked(QVX_ListView* list, QVX_ListViewItem* item) override;
  int numberOfItems(QVX_ListView* list) override;
  QVX_ListViewItem* itemForIndex(QVX_ListView* list, unsigned int index) override;

  MainScene* scene;  // not owned
  int selectedIndex = 0;
};
