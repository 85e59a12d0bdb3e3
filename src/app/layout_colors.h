#pragma once
// The layout's texts and tinted icons in the theme's colours. The layout is written in the day's
// colours, each the day's value of one of the theme's roles (the accent, the ink, the soft ink);
// a node of another colour keeps it.
#include <vector>

#include "engine/base/types.h"
#include "engine/scene/node.h"
#include "state/theme_colors.h"

class LayoutColors {
 public:
  // Finds every node below `root` drawn in one of the roles' day colours. The nodes belong to the
  // layout, which outlives this.
  explicit LayoutColors(engine::Node& root);
  // Draws each of them in its role's colour of `colors`.
  void show(const ThemeColors& colors) const;

 private:
  struct Tinted {
    engine::Node* node;
    engine::Color3B ThemeColors::*role;
  };
  void find(engine::Node& node);

  std::vector<Tinted> tinted_;
};
