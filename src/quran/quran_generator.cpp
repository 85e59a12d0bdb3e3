#include "quran/quran_generator.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "state/functions.h"
#include "state/global_variables.h"
#include "state/translation_files.h"

namespace {

constexpr uint8_t kLetter = 1;
constexpr uint8_t kMark = 2;
constexpr uint8_t kWordEnd = 32;
constexpr uint8_t kAyahEnd = 10;
constexpr int kOffsetBias = 150;
constexpr int kFallbackTranslation = 27;

// The folder of a transliteration style's surah files.
const char* transliterationFolder(TransliterationStyle style) {
  switch (style) {
    case TransliterationStyle::Indonesian: return "inatransliteration/";
    case TransliterationStyle::English: return "transliteration/";
  }
  return "inatransliteration/";
}

std::vector<std::string> splitLines(const std::vector<uint8_t>& bytes) {
  return Functions::splitString(bytes.data(), int(bytes.size()), '\n');
}

// Moves the records gathered in a scratch list into an exactly sized vector, so each record list
// costs one allocation however it grew; the scratch list keeps its room for the next one.
template <class T>
void moveExactly(std::vector<std::unique_ptr<T>>& scratch, std::vector<std::unique_ptr<T>>& target) {
  target.reserve(scratch.size());
  for (auto& record : scratch) target.push_back(std::move(record));
  scratch.clear();
}

// Builds one ayah at a time from the record stream.
class AyahBuilder {
 public:
  explicit AyahBuilder(int surah) : surah_(surah) { startAyah(1); }

  void letter(int glyph, int tajweedType) {
    closeLetter();
    letter_ = std::make_unique<NewHuruf>();
    letter_->glyph = glyph;
    letter_->tajweedType = tajweedType;
  }
  void mark(int glyph, int tajweedType, int offsetX, int offsetY) {
    if (!letter_) {
      engine::log("HARUSNYA GAK MASUK SINI 1");
      return;
    }
    marks_.push_back(std::make_unique<NewTandaBaca>(NewTandaBaca{glyph, tajweedType, offsetX, offsetY}));
  }
  void wordEnd() {
    closeLetter();
    if (!letters_.empty()) {
      auto word = std::make_unique<NewWords>();
      moveExactly(letters_, word->huruf);
      words_.push_back(std::move(word));
    }
  }
  std::unique_ptr<NewAyat> ayahEnd() {
    wordEnd();
    std::unique_ptr<NewAyat> done = std::move(ayah_);
    moveExactly(words_, done->words);
    startAyah(done->ayahNumber + 1);
    return done;
  }

 private:
  void startAyah(int number) {
    ayah_ = std::make_unique<NewAyat>();
    ayah_->surahNumber = surah_;
    ayah_->ayahNumber = number;
    words_.clear();
    letters_.clear();
    letter_.reset();
  }
  void closeLetter() {
    if (!letter_) return;
    moveExactly(marks_, letter_->tandaBaca);
    letters_.push_back(std::move(letter_));
  }

  int surah_;
  std::unique_ptr<NewAyat> ayah_;
  std::unique_ptr<NewHuruf> letter_;  // the open letter, collecting marks_
  std::vector<std::unique_ptr<NewTandaBaca>> marks_;
  std::vector<std::unique_ptr<NewHuruf>> letters_;  // the open word
  std::vector<std::unique_ptr<NewWords>> words_;    // the open ayah
};

}  // namespace

std::string QuranGenerator::getChapsFolder() const {
  return globals_.settings.mushafType == 1 ? "chapsInaNew/" : "chapsEnNew/";
}

SurahAyats QuranGenerator::generateSurah(int surah) { return generateSurahBrutal(surah); }

SurahAyats QuranGenerator::generateSurahBrutal(int surah) {
  shownTranslation_ = globals_.settings.translation;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string glyphFile = getChapsFolder() + std::to_string(surah) + ".res";
  const std::string fullPath = files->fullPathForFilename(glyphFile);
  const std::vector<uint8_t> bytes = fullPath.empty() ? std::vector<uint8_t>{} : files->getDataFromFile(fullPath);
  if (bytes.empty()) {
    engine::logWarn("surah glyph file %s is missing or empty; no ayahs", glyphFile.c_str());
    return {};
  }
  SurahAyats ayats = parseGlyphRecords(bytes, surah, readTransliterationLines(surah), readTranslationLines(surah));
  addArabicText(ayats, surah);
  return ayats;
}

void QuranGenerator::addArabicText(SurahAyats& ayats, int surah) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::string name = "arabic/" + std::to_string(surah) + ".dat";
  const std::string path = files->fullPathForFilename(name);
  const std::vector<std::string> lines =
      path.empty() ? std::vector<std::string>{} : splitLines(files->getDataFromFile(path));
  if (lines.size() < ayats.size()) {
    engine::logWarn("%s holds %zu lines for %zu ayahs; the ayahs past them have no text to copy or search",
                    name.c_str(), lines.size(), ayats.size());
  }
  for (size_t i = 0; i < ayats.size() && i < lines.size(); ++i) ayats[i]->arabic = lines[i];
}

std::vector<std::string> QuranGenerator::readTransliterationLines(int surah) {
  const std::string folder = transliterationFolder(globals_.settings.transliterationStyle);
  engine::FileUtils* files = engine::FileUtils::getInstance();
  return splitLines(files->getDataFromFile(files->fullPathForFilename(folder + std::to_string(surah) + ".dat")));
}

std::vector<std::string> QuranGenerator::readTranslationLines(int surah) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const int chosen = globals_.settings.translation;

  if (translation_files::isShipped(chosen)) {
    const std::string path = files->fullPathForFilename(translation_files::shippedFile(chosen, surah));
    engine::log("TRANSLASTION File exists %s : %s", "TRUE", path.c_str());
    return splitLines(files->getDataFromFile(path));
  }

  std::vector<std::string> lines;
  if (const TranslationEntity* entry = globals_.getTranslation(chosen)) {
    engine::log("TRANSLASTION FOLDER : %s", translation_files::downloadedFolder(entry->id).c_str());
    translation_files::ensureDownloadedFolder(entry->id);
    const std::string path = translation_files::downloadedFile(entry->id, surah);
    const bool present = Functions::isReadableFile(path);
    engine::log("TRANSLASTION File exists %s : %s", present ? "TRUE" : "FALSE", path.c_str());
    std::error_code error;
    if (present && std::filesystem::file_size(path, error) <= translation_files::kMaxFileBytes && !error) {
      lines = splitLines(files->getDataFromFile(path));
    }
    // Lines past the bound would take seconds to lay out at every start: not a translation.
    const bool tooLong = std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
      return line.size() > translation_files::kMaxLineBytes;
    });
    if (lines.empty() || tooLong) {
      engine::logWarn("translation %d: %s cannot be read as a translation; the shipped one is shown", chosen,
                      path.c_str());
      lines.clear();
      unreadableTranslation_ = chosen;
    }
  }
  if (lines.empty()) {
    shownTranslation_ = kFallbackTranslation;
    lines = splitLines(files->getDataFromFile(
        files->fullPathForFilename(translation_files::shippedFile(kFallbackTranslation, surah))));
  }
  return lines;
}

SurahAyats QuranGenerator::parseGlyphRecords(const std::vector<uint8_t>& bytes, int surah,
                                             const std::vector<std::string>& transliterationLines,
                                             const std::vector<std::string>& translationLines) {
  SurahAyats ayats;
  ayats.reserve(std::count(bytes.begin(), bytes.end(), kAyahEnd));  // at least one per ayah
  AyahBuilder builder(surah);
  const size_t size = bytes.size();
  for (size_t i = 0; i < size; ++i) {
    switch (bytes[i]) {
      case kLetter:
        if (i + 2 >= size) {
          engine::logWarn("surah %d: letter record cut off at byte %zu; dropped", surah, i);
          i = size;
          break;
        }
        builder.letter(bytes[i + 1], bytes[i + 2]);
        i += 2;
        break;
      case kMark:
        if (i + 4 >= size) {
          engine::logWarn("surah %d: reading mark record cut off at byte %zu; dropped", surah, i);
          i = size;
          break;
        }
        builder.mark(bytes[i + 1], bytes[i + 2], bytes[i + 3] - kOffsetBias, bytes[i + 4] - kOffsetBias);
        i += 4;
        break;
      case kWordEnd: builder.wordEnd(); break;
      case kAyahEnd: {
        std::unique_ptr<NewAyat> ayah = builder.ayahEnd();
        const size_t line = size_t(ayah->ayahNumber) - 1;
        if (line < transliterationLines.size()) {
          ayah->transliteration = Functions::removeHtmlTags(transliterationLines[line]);
        }
        if (line < translationLines.size()) ayah->translation = translationLines[line];
        ayats.push_back(std::move(ayah));
        break;
      }
      default: break;
    }
  }
  const size_t ayahCount = ayats.size();
  if (transliterationLines.size() < ayahCount) {
    engine::logWarn("surah %d: transliteration has %zu lines for %zu ayahs; the rest keep \".\"", surah,
                    transliterationLines.size(), ayahCount);
  }
  if (translationLines.size() < ayahCount) {
    engine::logWarn("surah %d: translation has %zu lines for %zu ayahs; the rest keep \".\"", surah,
                    translationLines.size(), ayahCount);
  }
  return ayats;
}
