#pragma once
// Writes a test's input files.
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// Writes a file, creating its folders.
inline void writeFile(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace testsupport
