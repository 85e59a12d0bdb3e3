#pragma once
// Small stateless helpers: zero padding, splitting a buffer into lines, stripping markup,
// creating a folder under the writable directory.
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
};
