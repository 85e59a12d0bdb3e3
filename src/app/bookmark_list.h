#pragma once
// The list of bookmarks: a panel over the reading page with a row for each bookmarked ayah, its
// number and the start of its translation line; a tap on a row goes there. The back key, or a
// tap on the list's own header control again, closes it.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/layer.h"

class BookmarkList {
 public:
  struct Row {
    int ayah;
    std::string text;  // the start of the ayah's translation line
  };
  BookmarkList(engine::Layer& layer, std::string uiFont, std::string latinFont);
  ~BookmarkList();

  // Shows the rows (or `emptyText` when there are none); `chosen` hears the ayah of a tapped row,
  // after the list has closed.
  void open(const std::string& title, const std::string& emptyText, const std::vector<Row>& rows,
            std::function<void(int)> chosen);
  void close();
  bool isOpen() const { return root_ != nullptr; }

  // The start of a line, cut at a word within `length` bytes, with "…" when it was cut.
  static std::string lineStart(const std::string& line, std::size_t length);

 private:
  engine::Layer& layer_;
  std::string uiFont_, latinFont_;
  engine::RefPtr<engine::Node> root_;
};
