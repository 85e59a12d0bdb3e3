#include "state/i18n.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/platform/files.h"

void i18n::loadProperty(const std::string& base) {
  const std::string fileName = base + "_" + language + ".plist";
  if (std::find(loadedFiles.begin(), loadedFiles.end(), fileName) != loadedFiles.end()) return;

  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string fullPath = files->fullPathForFilename(fileName);
  const engine::ValueMap strings = fullPath.empty() ? engine::ValueMap{} : files->getValueMapFromFile(fullPath);
  if (fullPath.empty()) {
    engine::logWarn("UI strings file %s not found; keys stand for their texts", fileName.c_str());
  } else if (strings.empty()) {
    engine::logWarn("UI strings file %s holds no entries; keys stand for their texts", fileName.c_str());
  }
  for (const auto& [key, value] : strings) dictionary[key] = value;
  loadedFiles.push_back(fileName);
}

std::string i18n::getString(const std::string& key) const {
  const auto found = dictionary.find(key);
  const std::string text = found == dictionary.end() ? std::string() : found->second.asString();
  return text.empty() ? key : text;
}

void i18n::reset() {
  loadedFiles.clear();
  dictionary.clear();
}

std::string i18n::fillIn(std::string text, const std::string& name, const std::string& value) {
  const std::string placeholder = "{" + name + "}";
  if (std::size_t at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}
