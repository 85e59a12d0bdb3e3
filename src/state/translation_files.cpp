/*
 * Composes the paths of shipped and downloaded translation files from a translation id and a surah
 * number, and creates the download folders. The path functions do not check that a file exists.
 */
#include "state/translation_files.h"

#include "engine/platform/files.h"
#include "state/functions.h"

namespace translation_files {

namespace {
const std::string kStoreFolder = "Zorvani/trans";
}

bool isShipped(int id) { return id == 27 || id == 40; }

// Translation 27 and surah 2 give "translations/27/002.dat".
std::string shippedFile(int id, int surah) {
  return "translations/" + std::to_string(id) + "/" + Functions::zeroPad(surah, 3) + ".dat";
}

std::string downloadedFolder(int id) {
  return engine::FileUtils::getInstance()->getWritablePath() + kStoreFolder + "/" + std::to_string(id);
}

std::string downloadedFile(int id, int surah) {
  return downloadedFolder(id) + "/" + Functions::zeroPad(surah, 3) + ".dat";
}

void ensureDownloadedFolder(int id) {
  if (engine::FileUtils::getInstance()->isDirectoryExist(downloadedFolder(id))) return;
  // Outermost first, so that each folder's parent is there when its turn comes.
  Functions::createDirectoryInPath("Zorvani");
  Functions::createDirectoryInPath(kStoreFolder);
  Functions::createDirectoryInPath(kStoreFolder + "/" + std::to_string(id));
}

}  // namespace translation_files
