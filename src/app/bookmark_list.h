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

  // Shows the rows (or `emptyText` when there are none); `chosen` hears the ayah of a tapped row,
  // after the list has closed.
  void open(const std::string& title, const std::string& emptyText, const std::vector<Row>& rows,
            std::function<void(int)> chosen);
  void close();
  bool isOpen() const { return root_ != nullptr; }
  engine::Node* root() const { return root_.get(); }

  // The longest start of `line` that `widthOf` finds no wider than `width`: the whole line, else
  // whole words and "…", else (one word too long) as many characters as fit and "…".
  static std::string lineStart(const std::string& line, float width,
                               const std::function<float(const std::string&)>& widthOf);

 private:
  engine::Node* makeRow(const Row& row, float width, const std::function<void(int)>& chosen);

  engine::Layer& layer_;
  std::string uiFont_, latinFont_;
  const GlobalVariables& globals_;
  engine::RefPtr<engine::Node> root_;
};
