#pragma once
// The layout's captions written "@key": UI strings, shown in the interface's language and shown
// again when it changes; "@surah_name" is the featured surah's name.
#include <string>
#include <vector>

#include "engine/scene/node.h"

struct AppContext;

class LayoutTexts {
 public:
  // Finds every "@..." caption below `root` (text widgets and button titles) and shows its text.
  // The nodes belong to the layout, which outlives this.
  LayoutTexts(engine::Node& root, const AppContext& app);
  // Shows every caption found again, in the current language.
  void show() const;

 private:
  struct Caption {
    engine::Node* node;
    std::string key;  // without the "@"
  };
  void find(engine::Node& node);

  const AppContext& app_;
  std::vector<Caption> captions_;
};
