#include "engine/platform/open_url.h"

#include <SDL.h>

#include "engine/base/log.h"

namespace engine {

bool openUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  logWarn("the desktop could not open %s: %s", url.c_str(), SDL_GetError());
  return false;
}

}  // namespace engine
