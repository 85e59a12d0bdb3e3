#include "quran/recitation_files.h"

#include "state/functions.h"

namespace recitation_files {

std::string fileName(int surah, int ayah) {
  return Functions::zeroPad(surah, 3) + Functions::zeroPad(ayah, 3) + ".mp3";
}

const char* folder() { return "audio/"; }

std::string ayahPath(int surah, int ayah) { return folder() + fileName(surah, ayah); }

std::string openingFormulaPath() { return ayahPath(1, 1); }

}  // namespace recitation_files
