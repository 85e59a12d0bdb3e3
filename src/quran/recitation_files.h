#pragma once
// The recitation as files, one per ayah: their names and their folder. The player and the
// downloader both ask here. A surah that opens with the formula (opensWithFormula, new_ayat.h) is
// recited with the formula's file first.
#include <string>

namespace recitation_files {

// "SSSAAA.mp3": surah and ayah, three digits each.
std::string fileName(int surah, int ayah);
// The folder of the files, under the writable directory: "audio/".
const char* folder();
// "audio/SSSAAA.mp3", as the player opens it.
std::string ayahPath(int surah, int ayah);
// The opening formula's file: that of the first ayah of surah 1.
std::string openingFormulaPath();

}  // namespace recitation_files
