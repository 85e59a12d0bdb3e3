#pragma once
// Resource lookup through search paths, whole-file reads, and the writable directory.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/plist.h"

namespace engine {

class FileUtils {
 public:
  static FileUtils* getInstance();

  // Search paths are directories; relative ones are taken under the resource root. The root and
  // the writable path are kept absolute: a relative one is taken from the working directory now.
  void setResourceRoot(const std::string& dir);
  const std::string& getResourceRoot() const { return root_; }
  // The resources installed with the program: <program's folder>/../share/<folder>/resources,
  // when that holds a res/ folder; empty otherwise (a program run from its build tree).
  static std::string installedResourceRoot(const std::string& folder);
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

  // Absolute paths are returned as they are; a resource name is looked up in each search path
  // in order. Empty when not found.
  std::string fullPathForFilename(const std::string& name) const;
  // Output pixels per design point that images are chosen for: 1, or 2 on a dense screen (the
  // view sets it). Atlases and bitmap fonts look for their "@2x" files at 2.
  void setResourceScale(int scale) { resourceScale_ = scale; }
  int getResourceScale() const { return resourceScale_; }
  // At scale 2, "res/ui.plist" becomes "res/ui@2x.plist" when that file exists, and `scale` 2;
  // otherwise the name itself and 1.
  std::string scaledFilename(const std::string& name, int& scale) const;
  // Accepts a full path or a resource name.
  bool isFileExist(const std::string& path) const;
  bool isDirectoryExist(const std::string& path) const;
  // Whole file as bytes / text (resource name or full path); empty when missing or unreadable.
  std::vector<uint8_t> getDataFromFile(const std::string& path) const;
  std::string getStringFromFile(const std::string& path) const;
  ValueMap getValueMapFromFile(const std::string& path) const;

  // Ends with "/". The one set, else $XDG_DATA_HOME/<folder>/, else ~/.local/share/<folder>/,
  // with the program's data folder name; created on demand.
  std::string getWritablePath() const;
  void setWritablePath(const std::string& dir);
  void setDataFolderName(const std::string& name) { dataFolder_ = name.empty() ? "engine" : name; }
  // Creates one directory level (parents must exist); true when it exists afterwards.
  bool createDirectory(const std::string& fullPath) const;
  // Writes a file atomically: a temporary file in the same folder, flushed, then renamed into place.
  // On failure nothing is left behind and `error`, when given, receives the errno of the step that failed.
  bool writeFileAtomically(const std::string& fullPath, const std::vector<uint8_t>& bytes, int* error = nullptr) const;

 private:
  std::string root_;
  std::vector<std::string> searchPaths_;
  std::string writable_;
  int resourceScale_ = 1;
  std::string dataFolder_ = "engine";  // the program's, set by the application
};

}  // namespace engine
