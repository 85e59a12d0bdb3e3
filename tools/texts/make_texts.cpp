// Writes the per-surah text files under the resource root from quran-json:
//   transliteration/<n>.dat        our transliteration of the Arabic text, English scheme
//   inatransliteration/<n>.dat     the same in the Indonesian scheme
//   translations/27|40/<SSS>.dat   the shipped English and Indonesian translations
//   fileserver/zorvanifiles/<id-1>/<SSS>.dat   the file server's other translations
// Usage: make_texts <quran-json dist dir> <served translations list> <resource root>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "quran_json.h"
#include "surah_file.h"
#include "transliterator.h"

namespace {

using quranjson::Surahs;

// quran-json's file for each language that the served list names.
const std::map<std::string, std::string> kLanguageFiles = {
    {"Bengali", "quran_bn.json"}, {"Chinese", "quran_zh.json"}, {"French", "quran_fr.json"},
    {"Russian", "quran_ru.json"}, {"Spanish", "quran_es.json"}, {"Swedish", "quran_sv.json"},
    {"Turkish", "quran_tr.json"}, {"Urdu", "quran_ur.json"},
};

// One line of the served list. Once readServedList accepts it, `id` lies in 1..101 and `language`
// is a key of kLanguageFiles; run() relies on both.
struct ServedTranslation {
  int id = 0;
  std::string language;
};

// Returns false so that a caller can report and give up in one expression, as `return fail(...)`
// or `ok || fail(...)`.
bool fail(const std::string& message) {
  std::fprintf(stderr, "make_texts: %s\n", message.c_str());
  return false;
}

// Reads "id<TAB>Language - Translator" lines.
bool readServedList(const std::string& path, std::vector<ServedTranslation>& served) {
  std::ifstream in(path);
  if (!in) return fail(path + ": cannot open");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    const size_t tab = line.find('\t');
    const size_t dash = line.find(" - ");
    // The dash must come after the tab, or the unsigned length `dash - tab - 1` below would wrap
    // around. The translator's name is dropped: "3<TAB>French - X" gives id 3 and language
    // "French".
    if (tab == std::string::npos || dash == std::string::npos || dash < tab)
      return fail(path + ": malformed line \"" + line + "\"");
    ServedTranslation entry{std::atoi(line.substr(0, tab).c_str()), line.substr(tab + 1, dash - tab - 1)};
    // atoi gives 0 for text that is no number, so the lower bound rejects that too. The language
    // check keeps kLanguageFiles.at() in run() from throwing.
    if (entry.id < 1 || entry.id > 101 || !kLanguageFiles.count(entry.language))
      return fail(path + ": no data for \"" + line + "\"");
    served.push_back(entry);
  }
  // A list with no entries counts as a failure, even when the file itself could be read.
  return !served.empty() || fail(path + ": empty");
}

bool load(const std::string& dist, const std::string& file, const std::string& field, Surahs& surahs) {
  std::string error;
  return quranjson::load(dist + "/" + file, field, surahs, error) || fail(error);
}

// Writes one file per surah; `fileName` gives the path under the root for a surah number.
template <typename FileName, typename LineOf>
bool writeSurahs(const Surahs& surahs, FileName fileName, LineOf lineOf) {
  // Surah numbers start at 1 and the vector at 0, so `surahs` must hold at least kSurahCount
  // entries. The first failure ends the loop, and files already written stay on disk.
  for (int s = 1; s <= quranjson::kSurahCount; ++s) {
    std::vector<std::string> lines;
    // An ayah left blank here becomes an empty line, which writeSurahFile refuses, so a gap in the
    // source stops the run instead of shifting later ayahs up a line.
    for (const quranjson::Ayah& ayah : surahs[s - 1]) lines.push_back(texts::asSingleLine(lineOf(ayah)));
    std::string error;
    if (!texts::writeSurahFile(fileName(s), lines, error)) return fail(error);
  }
  return true;
}

bool writeTranslation(const Surahs& surahs, const std::string& folder) {
  return writeSurahs(
      surahs, [&](int s) { return folder + "/" + texts::surahCode(s) + ".dat"; },
      [](const quranjson::Ayah& a) { return a.text; });
}

// The served list is read before anything is written, so a malformed list leaves the output
// untouched. Each later step depends on the success of the one before it.
bool run(const std::string& dist, const std::string& servedList, const std::string& root) {
  std::vector<ServedTranslation> served;
  if (!readServedList(servedList, served)) return false;

  Surahs surahs;
  // Both transliterations come from the Arabic of this single load, before `surahs` is reused for
  // the translations.
  if (!load(dist, "quran.json", "", surahs)) return false;
  const std::pair<const char*, texts::Scheme> transliterations[] = {{"transliteration", texts::Scheme::English},
                                                                    {"inatransliteration", texts::Scheme::Indonesian}};
  for (const auto& [folder, scheme] : transliterations) {
    // These file names are not padded: surah 1 is "1.dat" here but "001.dat" in the translation
    // folders.
    if (!writeSurahs(
            surahs, [&](int s) { return root + "/" + folder + "/" + std::to_string(s) + ".dat"; },
            [scheme = scheme](const quranjson::Ayah& a) { return texts::transliterateAyah(a.arabic, scheme); }))
      return false;
  }

  if (!load(dist, "quran_en.json", "translation", surahs) || !writeTranslation(surahs, root + "/translations/27"))
    return false;
  if (!load(dist, "quran_id.json", "translation", surahs) || !writeTranslation(surahs, root + "/translations/40"))
    return false;
  for (const ServedTranslation& entry : served) {
    // Folders count from 0: id 1 goes to folder 0 and id 101 to folder 100. Entries that share a
    // language get the same texts in separate folders.
    const std::string folder = root + "/fileserver/zorvanifiles/" + std::to_string(entry.id - 1);
    if (!load(dist, kLanguageFiles.at(entry.language), "translation", surahs) || !writeTranslation(surahs, folder))
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_texts <quran-json dist dir> <served translations list> <resource root>\n");
    return 2;
  }
  // Exit code 1 means a step failed and was reported; 2 is kept for a wrong argument count.
  return run(argv[1], argv[2], argv[3]) ? 0 : 1;
}
