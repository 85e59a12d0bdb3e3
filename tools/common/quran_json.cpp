#include "quran_json.h"

#include "source_corrections.h"

#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace quranjson {

bool load(const std::string& path, const std::string& field, Surahs& surahs, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open";
    return false;
  }
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_array() || doc.size() != kSurahCount) {
    error = path + ": not a list of 114 surahs";
    return false;
  }
  surahs.assign(kSurahCount, {});
  int total = 0;
  for (int s = 0; s < kSurahCount; ++s) {
    const nlohmann::json& surah = doc[s];
    const nlohmann::json* verses = surah.is_object() && surah.contains("verses") ? &surah["verses"] : nullptr;
    if (!verses || !verses->is_array() || surah.value("id", 0) != s + 1 ||
        surah.value("total_verses", -1) != static_cast<int>(verses->size())) {
      error = path + ": surah " + std::to_string(s + 1) + " is malformed";
      return false;
    }
    for (size_t a = 0; a < verses->size(); ++a) {
      const nlohmann::json& verse = (*verses)[a];
      const bool textOk = verse.is_object() && verse.value("id", 0) == static_cast<int>(a + 1) &&
                          verse.contains("text") && verse["text"].is_string() &&
                          (field.empty() || (verse.contains(field) && verse[field].is_string()));
      if (!textOk) {
        error = path + ": ayah " + std::to_string(s + 1) + ":" + std::to_string(a + 1) + " is malformed";
        return false;
      }
      std::string arabic = verse["text"].get<std::string>();
      if (!correctAyah(s + 1, static_cast<int>(a + 1), arabic, error)) {
        error = path + ": " + error;
        return false;
      }
      surahs[s].push_back({std::move(arabic), field.empty() ? "" : verse[field].get<std::string>()});
    }
    total += static_cast<int>(verses->size());
  }
  if (total != kAyahCount) {
    error = path + ": holds " + std::to_string(total) + " ayahs, not 6236";
    return false;
  }
  return true;
}

}  // namespace quranjson
