/*
 * Implements independent helpers for text and files that share no state; the two file helpers go
 * to the disk, the others work only on their arguments.
 */
#include "state/functions.h"

#include <cassert>
#include <filesystem>
#include <fstream>

#include "engine/platform/files.h"

std::string Functions::zeroPad(const std::string& text, int width) {
  assert(width >= 0 && width <= int(text.size()) + 6);
  // For width 3, "7" becomes "0000007" and then "007"; a longer text loses its front, so "1234"
  // gives "234".
  const std::string padded = "000000" + text;
  return padded.substr(padded.size() - width);
}

std::string Functions::zeroPad(int value, int width) { return zeroPad(std::to_string(value), width); }

std::vector<std::string> Functions::splitString(const unsigned char* data, int length, char separator) {
  return splitString(reinterpret_cast<const char*>(data), length, separator);
}

std::vector<std::string> Functions::splitString(const char* data, int length, char separator) {
  std::vector<std::string> runs;
  int start = 0;
  // Runs one step past the data, so the end closes the last run as a separator would. "a,,b" gives
  // "a" and "b".
  for (int i = 0; i <= length; ++i) {
    if (i < length && data[i] != separator) continue;
    if (i > start) runs.emplace_back(data + start, size_t(i - start));
    start = i + 1;
  }
  return runs;
}

std::string Functions::removeHtmlTags(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inTag = false;
  for (char c : text) {
    if (inTag) {
      inTag = c != '>';
    } else if (c == '<') {
      inTag = true;
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

void Functions::createDirectoryInPath(const std::string& relativePath) {
  engine::FileUtils* files = engine::FileUtils::getInstance();
  files->createDirectory(files->getWritablePath() + relativePath);
}

bool Functions::isReadableFile(const std::string& fullPath) {
  std::error_code error;
  const auto status = std::filesystem::status(fullPath, error);
  if (error || !std::filesystem::is_regular_file(status)) return false;
  // On failure file_size returns a huge value, not zero, so the error is tested as well.
  if (std::filesystem::file_size(fullPath, error) == 0 || error) return false;
  return std::ifstream(fullPath, std::ios::binary).is_open();
}
