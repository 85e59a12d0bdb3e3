#pragma once
// Fetches translation files from the app's file server, one job and one request at a time, and
// stores them in the writable directory. Reports go to one delegate on the main thread.
#include <memory>
#include <string>

#include "download/download_failure.h"
#include "download/downloader_delegate.h"
#include "engine/platform/http.h"

namespace engine {
class SettingsStore;
}
class GlobalVariables;
class i18n;
class SurahEntity;

class Downloader {
 public:
  enum State { STATE_IDLE = 0, STATE_TRANSLATION = 2 };

  // Fetches the featured surah of `globals`, tells its progress in `strings`, keeps the server's
  // address and its messages in `store`; all three outlive it.
  Downloader(engine::SettingsStore& store, const GlobalVariables& globals, const i18n& strings);
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  // 1 when a request was sent, else 0. Does nothing at all unless idle.
  int startDownloadTranslation(int id);
  void cancelDownload();
  // Completion handler of every request.
  void downloadCallback(engine::HttpClient* client, engine::HttpResponse* response);

  // --- the downloaded file store ----------------------------------------------------------
  // Whether the translation's file for the featured surah is present (27 and 40 ship with the app).
  bool checkTranslationFileAvailable(int id);
  // Creates "Zorvani", "Zorvani/trans" and the id folder under the writable path when missing.
  void ensureTranslationFolder(int id);
  std::string translationFolder(int id) const;               // full path, no trailing separator
  std::string translationFilePath(int id, int surah) const;  // full path
  std::string translationUrl(int id, int surah) const;
  bool isTranslationFilePresent(const std::string& path) const;
  // The file server's base address, ending with "/" (a stored setting).
  std::string getBaseUrl() const;
  void setBaseUrl(const std::string& url);

  DownloaderDelegate* delegate = nullptr;  // not owned
  int state = STATE_IDLE;
  int translationId = 0;
  int currentSurah = 0;
  std::string statusText;
  const std::string separator = "/";

 private:
  bool gotoNextSurahTranslation();
  void downloadingTranslation();
  SurahEntity* getSurahEntity(int surah) const;
  void downloadlog(const std::string& key, const std::string& message);
  void failRequest(DownloadFailure cause, const std::string& errorText);
  void finishTranslationJob();

  engine::SettingsStore& store_;
  const GlobalVariables& globals_;
  const i18n& strings_;
  // Serial number of the running job, carried in each request's tag, so that a late response of
  // an earlier job is never stored as the current job's file.
  int jobSerial = 0;
  // Held by the requests' completion handlers, which may run after the downloader is gone.
  std::shared_ptr<Downloader*> self_ = std::make_shared<Downloader*>(this);
};
