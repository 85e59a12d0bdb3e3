/*
 * Turns ayah texts into per-surah files; the lines are checked and joined in memory before the
 * target is opened, so a bad line leaves an existing file as it was.
 */
#include "surah_file.h"

#include <filesystem>
#include <fstream>

namespace texts {

std::string surahCode(int surah) {
  // Keeps the last three digits: 7 becomes "0007", then "007".
  const std::string padded = "000" + std::to_string(surah);
  return padded.substr(padded.size() - 3);
}

std::string asSingleLine(const std::string& text) {
  std::string line = text;
  for (char& c : line)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

bool writeSurahFile(const std::string& path, const std::vector<std::string>& lines, std::string& error) {
  std::string body;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty() || lines[i].find('\n') != std::string::npos) {
      error = path + ": line " + std::to_string(i + 1) + " is empty or holds a line break";
      return false;
    }
    body += lines[i];
    body += '\n';
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << body;
  // Closing flushes the buffer, so late write errors show in the check below, as does a failed
  // open after `ec` went unread.
  out.close();
  if (!out) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace texts
