// Writing one per-surah text file: UTF-8, one line per ayah, each ended by a line feed.
#pragma once

#include <string>
#include <vector>

namespace texts {

// The three-digit surah code of the file names: 1 -> "001".
std::string surahCode(int surah);

// One ayah's text as a single line: line breaks inside become spaces, outer blanks go.
std::string asSingleLine(const std::string& text);

// Writes the lines, creating the folders on the way. Returns false with a message when a
// line is empty or the file cannot be written.
bool writeSurahFile(const std::string& path, const std::vector<std::string>& lines, std::string& error);

}  // namespace texts
