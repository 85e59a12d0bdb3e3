#include "engine/platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <SDL.h>

#include "engine/base/log.h"

namespace engine {

namespace {

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

// A folder as an absolute path ending in "/", taken from the current working directory when it
// is relative: every path built from it later stays valid, and is never mistaken for a resource
// name to look up.
std::string absoluteFolder(const std::string& dir) {
  if (dir.empty()) return dir;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(dir, error);
  if (error) {
    logWarn("files: cannot make %s absolute: %s", dir.c_str(), error.message().c_str());
    return withSlash(dir);
  }
  return withSlash(absolute.lexically_normal().string());
}

// A resource name must stay inside the folder it is looked up in: no ".." component.
bool staysInside(const std::string& name) {
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

bool statIs(const std::string& path, mode_t type) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IFMT) == type;
}

std::string homeDirectory() {
  if (const char* home = std::getenv("HOME"); home && isAbsolute(home)) return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/tmp";
}

// Creates every missing folder of an absolute path, like `mkdir -p`.
bool createDirectories(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    if (!prefix.empty() && ::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return statIs(path, S_IFDIR);
}

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
  static FileUtils* instance = [] {
    auto* utils = new FileUtils();
    utils->setResourceRoot(QR_DEFAULT_RESOURCE_ROOT);
    utils->setSearchPaths({""});
    return utils;
  }();
  return instance;
}

void FileUtils::setResourceRoot(const std::string& dir) { root_ = absoluteFolder(dir); }

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { searchPaths_ = paths; }

void FileUtils::addSearchPath(const std::string& path, bool front) {
  if (front) {
    searchPaths_.insert(searchPaths_.begin(), path);
  } else {
    searchPaths_.push_back(path);
  }
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return {};
  if (isAbsolute(name)) return name;
  if (!staysInside(name)) {
    logWarn("files: refusing resource name that leaves its folder: %s", name.c_str());
    return {};
  }
  for (const std::string& searchPath : searchPaths_) {
    std::string dir = isAbsolute(searchPath) ? withSlash(searchPath) : root_ + withSlash(searchPath);
    std::string candidate = dir + name;
    if (::access(candidate.c_str(), F_OK) == 0) return candidate;
  }
  return {};
}

std::string FileUtils::scaledFilename(const std::string& name, int& scale) const {
  scale = 1;
  const std::size_t dot = name.rfind('.');
  if (resourceScale_ < 2 || dot == std::string::npos || dot < name.rfind('/') + 1) return name;
  std::string scaled = name.substr(0, dot) + "@2x" + name.substr(dot);
  if (!isFileExist(scaled)) return name;
  scale = 2;
  return scaled;
}

bool FileUtils::isFileExist(const std::string& path) const {
  std::string full = fullPathForFilename(path);
  return !full.empty() && (statIs(full, S_IFREG) || statIs(full, S_IFDIR));
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
  std::string full = fullPathForFilename(path);
  return !full.empty() && statIs(full, S_IFDIR);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& path) const {
  std::string full = fullPathForFilename(path);
  if (full.empty() || !statIs(full, S_IFREG)) return {};
  std::ifstream file(full, std::ios::binary | std::ios::ate);
  if (!file) {
    logWarn("files: cannot read %s", full.c_str());
    return {};
  }
  // One read of the known size; a file that changes meanwhile yields what could be read.
  const std::streamsize size = file.tellg();
  std::vector<uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
  file.seekg(0);
  file.read(reinterpret_cast<char*>(bytes.data()), size > 0 ? size : 0);
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
  return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
  std::vector<uint8_t> bytes = getDataFromFile(path);
  return {bytes.begin(), bytes.end()};
}

ValueMap FileUtils::getValueMapFromFile(const std::string& path) const {
  std::string full = fullPathForFilename(path);
  if (full.empty()) {
    logNotFound("property list", path);
    return {};
  }
  return readPropertyListDict(full);
}

std::string FileUtils::installedResourceRoot(const std::string& folder) {
  char* base = SDL_GetBasePath();  // the program's folder, with a trailing slash
  if (!base) return "";
  std::string root = std::string(base) + "../share/" + withSlash(folder) + "resources";
  SDL_free(base);
  char resolved[PATH_MAX];
  if (!::realpath(root.c_str(), resolved) || !statIs(std::string(resolved) + "/res", S_IFDIR)) return "";
  return resolved;
}

std::string FileUtils::getWritablePath() const {
  std::string dir = writable_;
  if (dir.empty()) {
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base = xdg && isAbsolute(xdg) ? xdg : homeDirectory() + "/.local/share";
    dir = withSlash(base) + withSlash(dataFolder_);
  }
  if (!statIs(dir, S_IFDIR) && !createDirectories(dir)) {
    logWarn("files: cannot create the writable directory %s: %s", dir.c_str(), std::strerror(errno));
  }
  return dir;
}

void FileUtils::setWritablePath(const std::string& dir) { writable_ = absoluteFolder(dir); }

bool FileUtils::createDirectory(const std::string& fullPath) const {
  if (::mkdir(fullPath.c_str(), 0755) != 0 && errno != EEXIST) {
    logWarn("files: cannot create directory %s: %s", fullPath.c_str(), std::strerror(errno));
  }
  return statIs(fullPath, S_IFDIR);
}

bool FileUtils::writeFileAtomically(const std::string& fullPath, const std::vector<uint8_t>& bytes, int* error) const {
  std::size_t slash = fullPath.rfind('/');
  std::string folder = slash == std::string::npos ? "." : fullPath.substr(0, slash + 1);
  // The temporary file lives beside the target so the final rename never crosses file systems.
  std::string temp = fullPath + ".tmp-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    if (error) *error = errno;
    logWarn("files: cannot create a temporary file for %s: %s", fullPath.c_str(), std::strerror(errno));
    return false;
  }
  errno = 0;
  int failure = 0;
  if (::fchmod(fd, 0644) != 0 || !writeAll(fd, bytes) || ::fsync(fd) != 0) failure = errno ? errno : EIO;
  if (::close(fd) != 0 && !failure) failure = errno;
  if (!failure && ::rename(temp.c_str(), fullPath.c_str()) != 0) failure = errno;
  if (failure) {
    if (error) *error = failure;
    logWarn("files: cannot write %s: %s", fullPath.c_str(), std::strerror(failure));
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  if (int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace engine
