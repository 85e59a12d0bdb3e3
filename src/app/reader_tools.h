#pragma once
// The reading page's tools: go to an ayah (Ctrl+G), copy the selected ayah (Ctrl+C), bookmark it
// (Ctrl+B) and list the bookmarks (Ctrl+Shift+B), search the surah (Ctrl+F, then F3 and Shift+F3
// through the results), and an ayah's menu (a right-click or a long press on it, or the Menu key
// and Shift+F10 for the selected one). Each tells the reader what it did with a toast or in its
// field. One field, list or menu is open at a time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ayah_menu.h"
#include "app/bookmark_list.h"
#include "app/text_prompt.h"
#include "engine/scene/input.h"
#include "quran/ayah_copy_text.h"
#include "quran/ayah_search.h"
#include "state/bookmarks.h"

class ReadingPage;
struct AppContext;
class PageHost;

class ReaderTools {
 public:
  ReaderTools(PageHost& host, const AppContext& app, ReadingPage& page);

  // A shortcut or a key for the open field; true when used.
  bool keyPressed(engine::KeyCode key);
  // The back key, while a field is open; false when none is.
  bool backPressed();

  void openGoTo();
  void openSearch();
  // Copies an ayah (the selected one): everything the reader sees of it, or its Arabic alone.
  void copyAyah(int ayah, bool arabicOnly);
  void copySelected(bool arabicOnly) { copyAyah(selectedAyah(), arabicOnly); }
  void toggleBookmark(int ayah);
  // Opens the menu of an ayah at a world point; the ayah becomes the selected one.
  void openMenu(int ayah, engine::Vec2 at);
  const AyahMenu& menu() const { return menu_; }
  // What "play from here" does once the ayah is selected: the recitation starts at the selection.
  std::function<void()> playFromSelection;
  // Opens the list of bookmarks, or closes it when it is open.
  void toggleBookmarkList();
  bool isBookmarked(int ayah) const { return bookmarks_.contains(ayah); }
  const Bookmarks& bookmarks() const { return bookmarks_; }
  // Steps to the next (or previous) search result and goes there.
  void stepResult(int step);
  const std::vector<SearchHit>& results() const { return hits_; }
  // The matches in an ayah while a search's results are shown (F3 steps through them); none else.
  const std::vector<SearchSpan>& matchesIn(int ayah) const;
  bool fieldOpen() const { return prompt_.isOpen() || list_.isOpen(); }
  bool menuOpen() const { return menu_.isOpen(); }
  // A text field is open: it takes Return and the letters typed.
  bool typing() const { return prompt_.isOpen(); }
  // The list of bookmarks while it is open, whose rows take the focus ring; else null.
  engine::Node* openPanel() const { return list_.root(); }

 private:
  void submitGoTo(const std::string& text);
  void searchChanged(const std::string& text);
  // Closes the field and goes to the result at `index` (F3 goes on from it).
  void goToResult(int index);
  // Gives the ayahs on screen the matches of the results (the others get theirs when shown).
  void showMatches();
  // The results are put away, and their highlight with them.
  void endSearch();
  // Selects the ayah and scrolls it to the top of the list.
  void goTo(int ayah);
  // Selects the ayah where it stands.
  void select(int ayah);
  void toast(const std::string& text);
  std::string text(const char* key) const;
  int selectedAyah() const;
  // The keyboard's menu: the selected ayah's when it is in sight, else the one at the top.
  void openMenuByKey();

  PageHost& host_;
  const AppContext& app_;
  ReadingPage& page_;
  Bookmarks bookmarks_;
  TextPrompt prompt_;
  BookmarkList list_;
  AyahMenu menu_;
  std::unique_ptr<AyahSearch> search_;  // built when the field opens, over the ayahs as loaded
  std::vector<SearchHit> hits_;
  int hitIndex_ = -1;
};
