#include "state/translation_label.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/text_search.h"

namespace {

const std::string kSeparator = " - ";

// The words of the catalogue's translator parts that are not names, with their UI strings.
struct CatalogueWords {
  const char* english;
  const char* key;
};
constexpr CatalogueWords kCatalogueWords[] = {
    {" and ", "catalogue_and"},
    {"(Traditional)", "catalogue_traditional"},
    {"(with Abd ar-Rahman as-Saadi's commentaries)", "catalogue_with_saadi"},
};

// A UI string, or `fallback` when the strings lack it.
std::string textOr(const i18n& strings, const std::string& key, const std::string& fallback) {
  const std::string text = strings.getString(key);
  return text == key ? fallback : text;
}

}  // namespace

std::string translationLabel(const std::string& catalogueName, const i18n& strings) {
  const std::size_t cut = catalogueName.find(kSeparator);
  const std::string language = catalogueName.substr(0, cut);
  std::string key = "language_" + language;
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  const std::string shown = textOr(strings, key, language);
  if (cut == std::string::npos) return shown;
  std::string translator = catalogueName.substr(cut + kSeparator.size());
  for (const CatalogueWords& words : kCatalogueWords) {
    const std::string english = words.english;
    const std::size_t at = translator.find(english);
    if (at == std::string::npos) continue;
    const bool spaced = english.front() == ' ';
    const std::string text = textOr(strings, words.key, spaced ? english.substr(1, english.size() - 2) : english);
    translator.replace(at, english.size(), spaced ? " " + text + " " : text);
  }
  return shown + kSeparator + translator;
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
