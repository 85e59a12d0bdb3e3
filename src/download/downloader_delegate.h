#pragma once
#include <string>

// Listener of the download manager; every call arrives on the main thread.
class DownloaderDelegate {
 public:
  virtual ~DownloaderDelegate() = default;
  // A job has been accepted (before any check or request of it).
  virtual void downloadStart() {}
  // A request has just been sent; the message says what is being fetched.
  virtual void downloadStatusChange(std::string message) {}
  // A request failed; the manager is idle and the job abandoned. The message is the key of the UI
  // string that names the cause: "connect_fail", "download_stalled", "download_not_found",
  // "download_too_large", "download_insecure_redirect", "download_no_space", "download_cannot_save"
  // or "download_not_translation".
  virtual void downloadError(std::string message) {}
  // cancelDownload() was called; the manager is idle.
  virtual void downloadCanceled() {}
  // The job has nothing more to fetch; kind 2 is a translation job, whose files are now all on the
  // machine. Whether the translation is taken into use is the listener's to decide (and store).
  virtual void downloadFinish(int kind) {}
};
