#pragma once
// Keys by name, as scripts and X tools (xdotool) write them: "Return", "Tab", "shift+Tab",
// "ctrl+g", "F3", "Page_Down", "XF86AudioPlay". Modifiers come first, joined by "+".
#include <optional>
#include <string>

#include "engine/scene/input.h"

namespace engine {

struct KeyChord {
  KeyCode key = KeyCode::OTHER;
  KeyModifiers modifiers;
};

// Nothing for a name that names no key the engine knows.
std::optional<KeyChord> parseKeyChord(const std::string& text);

}  // namespace engine
