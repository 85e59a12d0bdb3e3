#include "engine/platform/clipboard.h"

#include <SDL.h>

#include "engine/base/log.h"

namespace engine {

Clipboard* Clipboard::getInstance() {
  static Clipboard instance;
  return &instance;
}

bool Clipboard::setText(const std::string& text) {
  if (!desktop_) {
    own_ = text;
    return true;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    logWarn("clipboard: the desktop refused the text: %s", SDL_GetError());
    return false;
  }
  return true;
}

std::string Clipboard::text() const {
  if (!desktop_) return own_;
  char* text = SDL_GetClipboardText();  // an empty string when there is none, never null
  std::string copy = text ? text : "";
  SDL_free(text);
  return copy;
}

}  // namespace engine
