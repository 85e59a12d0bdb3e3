#include "app/layout_colors.h"

using namespace engine;

namespace {
// The roles the layout's colours stand for (white on the purple stays white in both themes).
constexpr Color3B ThemeColors::*kRoles[] = {&ThemeColors::accent, &ThemeColors::ink, &ThemeColors::softInk};
}  // namespace

LayoutColors::LayoutColors(Node& root) { find(root); }

void LayoutColors::find(Node& node) {
  const ThemeColors& day = themeColors(Theme::Day);
  for (Color3B ThemeColors::*role : kRoles) {
    if (node.getColor() == day.*role) {
      tinted_.push_back({&node, role});
      break;
    }
  }
  for (Node* child : node.getChildren()) find(*child);
}

void LayoutColors::show(const ThemeColors& colors) const {
  for (const Tinted& tinted : tinted_) tinted.node->setColor(colors.*tinted.role);
}
