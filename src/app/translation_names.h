#pragma once
// How the settings panel and the chooser's question show a translation's name.
#include <string>

// The name cut to 30 bytes and "..." when longer.
inline std::string shortenedTranslationName(const std::string& name) {
  if (name.size() <= 30) return name;
  return name.substr(0, 30) + "...";
}
