#include "engine/scene/key_names.h"

#include <cctype>
#include <string_view>

namespace engine {

namespace {

struct NamedKey {
  std::string_view name;
  KeyCode key;
};

constexpr NamedKey kNamedKeys[] = {
    {"Escape", KeyCode::ESCAPE},
    {"BackSpace", KeyCode::BACKSPACE},
    {"Return", KeyCode::ENTER},
    {"space", KeyCode::SPACE},
    {"Tab", KeyCode::TAB},
    {"Left", KeyCode::LEFT},
    {"Right", KeyCode::RIGHT},
    {"Up", KeyCode::UP},
    {"Down", KeyCode::DOWN},
    {"Page_Up", KeyCode::PAGE_UP},
    {"Prior", KeyCode::PAGE_UP},
    {"Page_Down", KeyCode::PAGE_DOWN},
    {"Next", KeyCode::PAGE_DOWN},
    {"Home", KeyCode::HOME},
    {"End", KeyCode::END},
    {"F1", KeyCode::F1},
    {"F3", KeyCode::F3},
    {"F10", KeyCode::F10},
    {"Menu", KeyCode::MENU},
    {"XF86AudioPlay", KeyCode::MEDIA_PLAY_PAUSE},
    {"XF86AudioStop", KeyCode::MEDIA_STOP},
    {"XF86AudioNext", KeyCode::MEDIA_NEXT},
    {"XF86AudioPrev", KeyCode::MEDIA_PREVIOUS},
};

std::optional<KeyCode> keyNamed(std::string_view name) {
  for (const NamedKey& k : kNamedKeys)
    if (k.name == name) return k.key;
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
    const int letter = std::tolower(static_cast<unsigned char>(name[0])) - 'a';
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + letter);
  }
  return std::nullopt;
}

}  // namespace

std::optional<KeyChord> parseKeyChord(const std::string& text) {
  KeyChord chord;
  std::string_view rest = text;
  for (std::size_t plus = rest.find('+'); plus != std::string_view::npos && plus + 1 < rest.size();
       plus = rest.find('+')) {
    const std::string_view modifier = rest.substr(0, plus);
    if (modifier == "shift") {
      chord.modifiers.shift = true;
    } else if (modifier == "ctrl") {
      chord.modifiers.ctrl = true;
    } else if (modifier == "alt") {
      chord.modifiers.alt = true;
    } else {
      return std::nullopt;
    }
    rest.remove_prefix(plus + 1);
  }
  const std::optional<KeyCode> key = keyNamed(rest);
  if (!key) return std::nullopt;
  chord.key = *key;
  return chord;
}

}  // namespace engine
