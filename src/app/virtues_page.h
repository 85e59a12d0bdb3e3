#pragma once
// The virtues page: one of the featured surah's three virtues texts, the next one each time the
// reader comes back from the reading page, and the button to the reading page. The back key asks
// whether the app should end.
#include <array>
#include <string>

#include "app/page.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text_bmfont.h"

class ExitQuestion;
class GlobalVariables;
class LayoutNodes;
struct AppContext;

class VirtuesPage : public Page {
 public:
  VirtuesPage(PageHost& host, const AppContext& app, LayoutNodes& nodes, ExitQuestion& exitQuestion);

  bool keyPressed(engine::KeyCode key) override;
  void backPressed() override;
  void animationEnded(Animation animation) override;
  void languageChanged() override;

  const std::string& text(int index) const { return texts_.at(index); }
  int shownIndex() const { return index_; }
  engine::ui::TextBMFont* getLabel() const { return label_; }
  engine::ui::ListView* getList() const { return list_; }

 private:
  void loadTexts(const GlobalVariables& globals);

  PageHost& host_;
  const AppContext& app_;
  ExitQuestion& exitQuestion_;
  engine::ui::ListView* list_ = nullptr;     // Panel_2/Image_1/ListView_1
  engine::ui::TextBMFont* label_ = nullptr;  // its first item
  std::array<std::string, 3> texts_;
  int index_ = 0;
};
