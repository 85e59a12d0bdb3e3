#pragma once
// Fetches translation files from the app's file server, one job and one request at a time, and
// stores them in the writable directory. Reports go to one delegate on the main thread.
#include <string>

#include "download/download_failure.h"
#include "download/downloader_delegate.h"
#include "engine/base/ref.h"
#include "engine/platform/http.h"

class SurahEntity;

class Downloader : public engine::Ref {
 public:
  enum State { STATE_IDLE = 0, STATE_TRANSLATION = 2 };

  static Downloader* getInstance();
  // Drops the process-wide instance; the next getInstance() builds a fresh one (tests start
  // every case from scratch with it).
  static void resetInstance();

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
  Downloader() = default;
  bool gotoNextSurahTranslation();
  void downloadingTranslation();
  SurahEntity* getSurahEntity(int surah) const;
  void downloadlog(const std::string& key, const std::string& message);
  void failRequest(DownloadFailure cause, const std::string& errorText);
  void finishTranslationJob();

  // Serial number of the running job, carried in each request's tag, so that a late response of
  // an earlier job is never stored as the current job's file.
  int jobSerial = 0;
};
