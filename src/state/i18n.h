#pragma once
// Interface texts looked up by key, merged from "<base>_<language>.plist" property lists.
// A key with no text answers with the key itself, so a missing file never leaves a blank label.
#include <string>
#include <vector>

#include "engine/platform/plist.h"

class i18n {
 public:
  // An empty table in language "ina".
  i18n() = default;

  // Replaces the language code ("ina" or "en"); loads nothing.
  void setLanguage(const std::string& code) { language = code; }
  const std::string& getLanguage() const { return language; }
  // Merges "<base>_<language>.plist" once per file name; later files replace existing keys.
  void loadProperty(const std::string& base);
  // The key's text, or the key itself when the text is missing or empty.
  std::string getString(const std::string& key) const;
  // Forgets every loaded file and text.
  void reset();
  // `text` with its first "{name}" replaced by `value`, for texts that carry a number or a name.
  static std::string fillIn(std::string text, const std::string& name, const std::string& value);

 private:
  engine::ValueMap dictionary;
  std::string language = "ina";
  std::vector<std::string> loadedFiles;
};
