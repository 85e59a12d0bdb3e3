#include "download/server_address.h"

#include "engine/base/log.h"
#include "engine/platform/http.h"
#include "engine/platform/settings_store.h"

std::string readServerAddress(engine::SettingsStore& store, const char* key, const std::string& fallback) {
  std::string url = store.getStringForKey(key, fallback);
  if (url.empty()) return fallback;
  if (!engine::isHttpUrl(url)) {
    engine::logWarn("settings: stored %s %s is not an http or https address; %s%s", key, engine::quoted(url).c_str(),
                    fallback.empty() ? "no server" : "using ", fallback.c_str());
    url = fallback;
  }
  if (!url.empty() && url.back() != '/') url += '/';
  return url;
}

void writeServerAddress(engine::SettingsStore& store, const char* key, const std::string& url) {
  store.setStringForKey(key, url);
  store.flush();
}
