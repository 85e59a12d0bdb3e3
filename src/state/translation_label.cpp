#include "state/translation_label.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/text_search.h"

namespace {
const std::string kSeparator = " - ";
}  // namespace

std::string translationLabel(const std::string& catalogueName, const i18n& strings) {
  const std::size_t cut = catalogueName.find(kSeparator);
  const std::string language = catalogueName.substr(0, cut);
  std::string key = "language_" + language;
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string named = strings.getString(key);
  const std::string shown = named == key ? language : named;
  return cut == std::string::npos ? shown : shown + catalogueName.substr(cut);
}

std::vector<int> filterTranslations(const std::vector<std::string>& catalogueNames, const std::string& query,
                                    const i18n& strings) {
  std::vector<int> found;
  for (std::size_t i = 0; i < catalogueNames.size(); ++i) {
    const std::string& name = catalogueNames[i];
    if (engine::searchMatches(query, translationLabel(name, strings) + " " + name))
      found.push_back(static_cast<int>(i));
  }
  return found;
}
