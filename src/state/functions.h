#pragma once
// Small stateless helpers: zero padding, splitting a buffer into lines, stripping markup,
// creating a folder under the writable directory, the presence test of downloaded files.
#include <string>
#include <vector>

class Functions {
 public:
  // The last `width` characters of "000000" + text; needs width <= text length + 6.
  static std::string zeroPad(const std::string& text, int width);
  static std::string zeroPad(int value, int width);

  // The non-empty runs of the buffer between separators. The buffer need not be zero-terminated
  // and a zero byte is an ordinary character.
  static std::vector<std::string> splitString(const unsigned char* data, int length, char separator);
  static std::vector<std::string> splitString(const char* data, int length, char separator);

  // Drops every "<...>" stretch (an unclosed "<" drops the rest) and every carriage return.
  static std::string removeHtmlTags(const std::string& text);

  // Creates one directory level under the writable path; an existing directory is left as is.
  static void createDirectoryInPath(const std::string& relativePath);

  // Whether a downloaded file is there to be read: a regular file, not empty, that opens for
  // reading. A folder, an empty file or one that cannot be read in its place counts as missing.
  static bool isReadableFile(const std::string& fullPath);
};
