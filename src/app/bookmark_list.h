#pragma once
// The list of bookmarks: a panel over the reading page with a row for each bookmarked ayah, its
// number and the start of its translation line, cut at a word to fit the row; a tap on a row (or
// Return on the row in the focus ring) goes there. The back key, or a tap on the list's own header
// control again, closes it.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/layer.h"
#include "engine/ui/button.h"

class GlobalVariables;

class BookmarkList {
 public:
  struct Row {
    int ayah;
    std::string text;  // the ayah's translation line
  };
  // It opens in the colours of the theme `globals` hold, the rows' text in the translation's font.
  BookmarkList(engine::Layer& layer, std::string uiFont, std::string latinFont, const GlobalVariables& globals);
  ~BookmarkList();

  struct Texts {
    std::string title, empty;   // the list's title; its line while there are no rows
    std::string earlier, more;  // the rows that turn the page back and on ("{count}" left)
  };
  // Shows the rows (or the empty line when there are none), as many as the window has room for
  // on a page; `chosen` hears the ayah of a tapped row, after the list has closed.
  void open(const Texts& texts, std::vector<Row> rows, std::function<void(int)> chosen);
  void close();
  bool isOpen() const { return root_ != nullptr; }
  engine::Node* root() const { return root_.get(); }

  // The longest start of `line` that `widthOf` finds no wider than `width`: the whole line, else
  // whole words and "…", else (one word too long) as many characters as fit and "…".
  static std::string lineStart(const std::string& line, float width,
                               const std::function<float(const std::string&)>& widthOf);

 private:
  // A row's panel, pressed as the chooser's rows are.
  engine::ui::Button* makeButton(const std::string& name, std::function<void()> pressed);
  engine::Node* makeRow(const Row& row);
  engine::Node* makePageRow(const std::string& name, const std::string& caption, std::function<void()> turn);
  // The page that starts at the last of `pageStarts_`.
  void showPage();

  engine::Layer& layer_;
  std::string uiFont_, latinFont_;
  const GlobalVariables& globals_;
  engine::RefPtr<engine::Node> root_;
  engine::Node* page_ = nullptr;  // the rows shown, a child of the root
  Texts texts_;
  std::vector<Row> rows_;
  std::function<void(int)> chosen_;
  std::size_t slots_ = 0;                // rows a page has room for
  std::vector<std::size_t> pageStarts_;  // the first row of each page turned to, this one last
};
