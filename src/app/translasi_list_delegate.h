#pragma once
// The translation chooser's rows and their data source: the catalogue entries that the filter
// finds, one row per entry; the tick on the translation in use, a mark on those on the machine.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/label_bitmap.h"
#include "engine/scene/sprite.h"
#include "state/theme_colors.h"
#include "state/translation_entity.h"
#include "widgets/qvx_list_view.h"

class GlobalVariables;
class i18n;

class TranslateItem : public QVX_ListViewItem {
 public:
  // How a row shows its translation.
  struct State {
    bool inUse = false;      // the tick, and the row drawn as chosen
    bool onMachine = false;  // the mark, unless the tick is shown
    const ThemeColors* colors = &themeColors(Theme::Day);
  };
  // A row in `font`, naming the translation as the interface does.
  static TranslateItem* create(TranslationEntity* entity, State state, const std::string& font, const i18n& strings);
  ~TranslateItem() override = default;
  const char* kind() const override { return "translateitem"; }
  void setEntity(TranslationEntity* entity, State state);

  TranslationEntity* entity = nullptr;  // not owned
  engine::Scale9Sprite* background = nullptr;
  engine::BitmapLabel* nameLabel = nullptr;
  engine::Sprite* checkSprite = nullptr;
  engine::Sprite* onMachineSprite = nullptr;

 private:
  TranslateItem(TranslationEntity* entity, State state, const std::string& font, const i18n& strings);
  void showState(State state);
  void showName(const std::string& name);

  const i18n& strings_;
};

class TranslasiListDelegate : public QVX_ListViewDelegate, public QVX_ListViewDataSource {
 public:
  TranslasiListDelegate(const GlobalVariables& globals, const i18n& strings);
  void listItemClicked(QVX_ListView* list, QVX_ListViewItem* item) override;
  int numberOfItems(QVX_ListView* list) override;
  QVX_ListViewItem* itemForIndex(QVX_ListView* list, unsigned int index) override;

  // Catalogue positions of the rows, in order (all of them until a filter narrows them).
  std::vector<int> shown;
  // Ids of the translations on the machine.
  std::set<int> onMachine;
  // A tapped row, by its catalogue position.
  std::function<void(int position)> onTapped;

 private:
  const GlobalVariables& globals_;
  const i18n& strings_;
};
