#include "quran/ayah_copy_text.h"

namespace {

std::string trimmed(const std::string& line) {
  const char* blank = " \t\r\n";
  const std::size_t first = line.find_first_not_of(blank);
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(blank) - first + 1);
}

void appendLine(std::string& text, const std::string& line) {
  const std::string clean = trimmed(line);
  if (!clean.empty() && clean != ".") text += clean + "\n";
}

}  // namespace

std::string ayahReference(const std::string& surahName, int surah, int ayah) {
  return surahName + " " + std::to_string(surah) + ":" + std::to_string(ayah);
}

std::string ayahCopyText(const NewAyat& ayah, const std::string& surahName, CopyLines lines) {
  std::string text;
  appendLine(text, ayah.arabic);
  if (lines.transliteration) appendLine(text, ayah.transliteration);
  if (lines.translation) appendLine(text, ayah.translation);
  appendLine(text, ayahReference(surahName, ayah.surahNumber, ayah.ayahNumber));
  return text;
}
