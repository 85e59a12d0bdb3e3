#pragma once
// The recitation as files, one per ayah: their names, their folder, and which surahs are recited
// with the opening formula before their first ayah. The player and the downloader both ask here.
#include <string>

namespace recitation_files {

// Every surah but 1 (whose first ayah is the formula) and 9 opens with the formula.
bool recitesOpeningFormula(int surah);
// "SSSAAA.mp3": surah and ayah, three digits each.
std::string fileName(int surah, int ayah);
// The folder of the files, under the writable directory: "audio/".
const char* folder();
// "audio/SSSAAA.mp3", as the player opens it.
std::string ayahPath(int surah, int ayah);
// The opening formula's file: that of the first ayah of surah 1.
std::string openingFormulaPath();

}  // namespace recitation_files
