#pragma once
// Fetches the featured surah's recitation, one file per ayah ("SSSAAA.mp3", the opening formula
// "001001.mp3" first where the surah has it), from the recitation server the user names, into
// "audio/" in the writable directory, where the player looks. Several transfers run at once
// through the engine's HTTP client, each into "<file>.part" beside its place; the files that have
// arrived are checked and put in place one per frame, so that the check never makes a frame long.
// Each file counts only whole and only when it is audio. A fetch that is cut off, stalls or is
// cancelled keeps the files it got and the parts of those under way: the next one asks only for
// the rest of each.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "download/download_failure.h"
#include "engine/platform/http.h"

namespace engine {
class SettingsStore;
}
class GlobalVariables;

// Reports of a fetch, on the main thread. Exactly one of finished, failed or cancelled ends each
// fetch that started.
class RecitationDownloaderDelegate {
 public:
  virtual ~RecitationDownloaderDelegate() = default;
  virtual void recitationProgress(int /*done*/, int /*total*/) {}
  virtual void recitationFinished() {}
  virtual void recitationFailed(DownloadFailure /*cause*/, const std::string& /*file*/) {}
  virtual void recitationCancelled() {}
};

class RecitationDownloader {
 public:
  static constexpr std::size_t kTransfersAtOnce = 4;
  static constexpr std::size_t kMaxFileBytes = 5 * 1024 * 1024;

  // Fetches the featured surah of `globals` from the server stored in `store`; both outlive it.
  RecitationDownloader(engine::SettingsStore& store, const GlobalVariables& globals);
  // Transfers under way are stopped, keeping their parts.
  ~RecitationDownloader();
  RecitationDownloader(const RecitationDownloader&) = delete;
  RecitationDownloader& operator=(const RecitationDownloader&) = delete;

  // File names of the featured surah's recitation, in the order of playing.
  std::vector<std::string> neededFiles() const;
  // Those of them that the player cannot play: not found, or not audio.
  std::vector<std::string> missingFiles();
  // Those of `files` that are there but not audio: damaged, to be fetched again.
  std::vector<std::string> damagedAmong(const std::vector<std::string>& files) const;

  // The base address of the recitation server (a stored setting); empty when none is set.
  std::string getServerUrl() const;
  void setServerUrl(const std::string& url);

  // Starts fetching `files` (names as neededFiles() gives them). False, and nothing reported,
  // while a fetch runs, when no server is set or when `files` is empty.
  bool start(const std::vector<std::string>& files);
  // Ends the running fetch at once with recitationCancelled(). The files that have arrived are
  // stored; transfers still under way are stopped, and what they received is kept for the next fetch.
  void cancel();
  bool isRunning() const { return running; }
  // Checks and stores at most one file that has arrived, then sends the next request. The scene
  // calls it once per frame while a fetch runs.
  void update();

  RecitationDownloaderDelegate* delegate = nullptr;  // not owned

 private:
  // Whether the file passes the audio check; a file checked before and unchanged since is not
  // read again, so that the play button stays quick with a whole recitation in place.
  bool isAudio(const std::string& path);
  static std::string pathOf(const std::string& file);
  static std::string partPathOf(const std::string& file);  // where its body arrives
  void sendNext();
  void stopTransfers();
  void received(int fetch, const std::string& file, engine::HttpResponse* response);
  // Puts the arrived "<file>.part" in place as "audio/<file>" when it is audio; the cause when not.
  DownloadFailure store(const std::string& file);
  void fail(DownloadFailure cause, const std::string& file);
  // Stores every file that has arrived whole, when the fetch ends early.
  void keepArrived();

  struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified{};
    bool operator==(const FileStamp&) const = default;
  };
  static FileStamp stampOf(const std::string& path, std::error_code& error);
  std::map<std::string, FileStamp> checked;  // full paths of files that passed the audio check

  engine::SettingsStore& store_;
  const GlobalVariables& globals_;
  bool running = false;
  std::string serverUrl;  // of the running fetch
  int fetchSerial = 0;    // tells the answers of an ended fetch from the current one's
  std::vector<std::string> queue;
  std::size_t nextToSend = 0;
  std::map<std::string, engine::RefPtr<engine::HttpRequest>> inFlight;  // by file name
  // Files whose body arrived whole, waiting for their check; at most kTransfersAtOnce with those in flight.
  std::deque<std::string> arrived;
  int done = 0;
  // Held by the requests' completion handlers, which may run after the downloader is gone.
  std::shared_ptr<RecitationDownloader*> self_ = std::make_shared<RecitationDownloader*>(this);
};
