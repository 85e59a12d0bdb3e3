// Where downloaded translation files come from and where they are kept.
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "download/downloader.h"
#include "download/server_address.h"
#include "download/translation_body.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "state/functions.h"
#include "state/global_variables.h"
#include "state/surah_entity.h"
#include "state/translation_files.h"

using namespace engine;

namespace {
const char* kBaseUrlKey = "fileserver";
const char* kDefaultBaseUrl = "http://127.0.0.1:8765/";
}  // namespace

// A file that the surah loader would not show, or that would not pass as a download, is fetched
// again.
bool Downloader::isTranslationFilePresent(const std::string& path) const {
  std::error_code error;
  if (!Functions::isReadableFile(path) || std::filesystem::file_size(path, error) > translation_files::kMaxFileBytes ||
      error) {
    return false;
  }
  const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
  const SurahEntity* surah = getSurahEntity(globals_.featuredSurah);
  const std::string rejection = rejectTranslationBody(std::vector<char>(bytes.begin(), bytes.end()),
                                                      surah ? surah->ayahCount : 1, translation_files::kMaxFileBytes);
  if (!rejection.empty()) logWarn("Downloader: the stored %s is no translation (%s)", path.c_str(), rejection.c_str());
  return rejection.empty();
}

std::string Downloader::getBaseUrl() const { return readServerAddress(store_, kBaseUrlKey, kDefaultBaseUrl); }

void Downloader::setBaseUrl(const std::string& url) { writeServerAddress(store_, kBaseUrlKey, url); }

std::string Downloader::translationFolder(int id) const { return translation_files::downloadedFolder(id); }

std::string Downloader::translationFilePath(int id, int surah) const {
  return translation_files::downloadedFile(id, surah);
}

// Server folders are numbered one below the id: id 5 with surah 7 asks for folder 4 and file
// 007.dat.
std::string Downloader::translationUrl(int id, int surah) const {
  return getBaseUrl() + "zorvanifiles/" + std::to_string(id - 1) + separator + Functions::zeroPad(surah, 3) + ".dat";
}

void Downloader::ensureTranslationFolder(int id) { translation_files::ensureDownloadedFolder(id); }

bool Downloader::checkTranslationFileAvailable(int id) {
  if (translation_files::isShipped(id)) return true;
  if (!FileUtils::getInstance()->isDirectoryExist(translationFolder(id))) {
    ensureTranslationFolder(id);
    return false;
  }
  const std::string path = translationFilePath(id, globals_.featuredSurah);
  const bool exists = isTranslationFilePresent(path);
  log("Call filename exist %s : %s", exists ? "True" : "False", path.c_str());
  return exists;
}
