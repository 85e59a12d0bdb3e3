#pragma once
// The reading page: the featured surah as a list of ayah items, the selected ayah, the reader's
// place kept between runs, the rebuilds after a change of settings, and the buttons to the
// recitation panel and the settings panel.
#include <memory>

#include "app/baca_quran_data_class.h"
#include "app/page.h"
#include "app/reading_position.h"
#include "quran/new_ayat.h"
#include "widgets/qvx_list_view.h"

class LayoutNodes;
struct AppContext;

class ReadingPage : public Page {
 public:
  ReadingPage(PageHost& host, const AppContext& app, LayoutNodes& nodes);

  bool keyPressed(engine::KeyCode key) override;
  void backPressed() override;
  void animationStarts(Animation animation) override;
  void animationEnded(Animation animation) override;

  const SurahAyats& ayats() const { return ayats_; }
  // The featured surah's ayahs as its table counts them.
  int ayahCount() const;
  QVX_ListView* getList() const { return list_; }
  int selectedIndex() const { return source_.selectedIndex; }
  void setSelectedIndex(int index) { source_.selectedIndex = index; }
  // The recitation has reached the ayah at `index`: it is selected and brought into view.
  void followRecitation(int index);

  // After a change of how ayahs are drawn: the items on screen are bound again...
  void invalidateList();
  // ...or laid out afresh (a new Arabic zoom), or the surah is generated again and the list
  // rebuilt (another glyph set, transliteration or translation); each saves the settings.
  void layOutAyahsAgain();
  void generateSurahAgain();

  // The reader's place: written at most once a second while it changes, and at once by
  // savePosition() (the app ending or going to the background).
  void positionMoved();
  void savePosition();

  // Opens the page where the reader left it: reads the stored place, generates the surah and
  // fills the list there (at the end of the opening).
  void loadSurahAndFillList();

 private:
  void preloadResources();
  // While the recitation panel is up, the reading list ends at the panel's top.
  void fitListToPanel(bool panelUp);

  PageHost& host_;
  const AppContext& app_;
  engine::Node* area_ = nullptr;   // Panel_2/Node_Quran, off screen while the page is not in front
  engine::Node* panel_ = nullptr;  // Panel_4, the recitation panel
  QVX_ListView* list_ = nullptr;   // a child of area_
  BacaQuranDataClass source_{*this};
  SurahAyats ayats_;
  ReadingPosition saved_;  // as last written
};
