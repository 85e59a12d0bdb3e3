#pragma once
// The reading page: the featured surah as a list of ayah items, the selected ayah, the reader's
// place kept between runs, the rebuilds after a change of settings, and the buttons to the
// recitation panel and the settings panel.
#include <memory>
#include <optional>

#include "app/baca_quran_data_class.h"
#include "app/page.h"
#include "app/reader_tools.h"
#include "app/reading_position.h"
#include "app/recitation_repeat.h"
#include "engine/ui/button.h"
#include "quran/new_ayat.h"
#include "render/ayah_style.h"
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
  void languageChanged() override;
  void themeChanged() override;
  void layOut(engine::Size window) override;

  const SurahAyats& ayats() const { return ayats_; }
  ReaderTools& tools() { return *tools_; }
  // The featured surah's ayahs as its table counts them.
  int ayahCount() const;
  // The items' style, brought up to date with the settings (before the items are bound).
  const AyahStyle& currentStyle();
  QVX_ListView* getList() const { return list_; }
  int selectedIndex() const { return source_.selectedIndex; }
  void setSelectedIndex(int index) { source_.selectedIndex = index; }
  // The recitation has reached the ayah at `index`: it is selected and brought into view,
  // unless the reader has moved the list in the last few seconds; the selection moves anyway.
  void followRecitation(int index);
  // The reader asks to follow again: the recited ayah is brought into view at once.
  void followAgain();
  // The recitation stopped: nothing waits to be followed.
  void stopFollowing();
  bool isFollowing() const { return !readerMovedRecently_; }
  engine::ui::Button* followButton() const { return followButton_; }
  // The ayahs a recitation repeats, marked in the list; none when no range plays.
  void markRange(std::optional<AyahRange> range);
  bool isMarked(int index) const { return range_ && index + 1 >= range_->first && index + 1 <= range_->last; }
  // The list may have moved: by the reader, unless the recitation moved it.
  void listMoved();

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
  // A toast, once, when the chosen translation could not be read and the shipped one came instead.
  // After a generation: the translation the loader showed in place of the chosen one is the one in
  // use from then on, and stored.
  void keepShownTranslation();
  void tellUnreadableTranslation();
  void preloadResources();
  // While the recitation panel is up, the reading list ends at the panel's top.
  void fitListToPanel(bool panelUp);
  void buildFollowButton();

  PageHost& host_;
  const AppContext& app_;
  engine::Node* area_ = nullptr;              // Panel_2/Node_Quran, off screen while the page is not in front
  engine::Rect readingArea_{0, 0, 614, 820};  // the list's area in area_, as the window allows
  engine::Vec2 inPlace_;                      // where area_ stands while the page is in front
  engine::Node* panel_ = nullptr;             // Panel_4, the recitation panel
  QVX_ListView* list_ = nullptr;              // a child of area_
  BacaQuranDataClass source_;
  SurahAyats ayats_;
  AyahStyle style_;        // every item draws in it
  ReadingPosition saved_;  // as last written
  std::optional<AyahRange> range_;
  int recitedIndex_ = -1;                 // the ayah the recitation reached last
  bool jumping_ = false;                  // the recitation moves the list
  QVX_ListView::ScrollPosition shownAt_;  // where the list was last seen
  bool readerMovedRecently_ = false;
  engine::ui::Button* followButton_ = nullptr;  // "back to the recited ayah" while not following
  std::unique_ptr<ReaderTools> tools_;
};
