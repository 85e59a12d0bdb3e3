#include "download/recitation_downloader.h"

#include <filesystem>
#include <system_error>

#include "download/server_address.h"
#include "engine/base/log.h"
#include "engine/platform/audio/audio_decode.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "quran/new_ayat.h"
#include "quran/recitation_files.h"
#include "state/functions.h"
#include "state/global_variables.h"

using namespace engine;

namespace {
const char* kServerKey = "recitationserver";
}  // namespace

RecitationDownloader::RecitationDownloader(SettingsStore& store, const GlobalVariables& globals)
    : store_(store), globals_(globals) {}

RecitationDownloader::~RecitationDownloader() { stopTransfers(); }

std::vector<std::string> RecitationDownloader::neededFiles() const {
  const int surah = globals_.featuredSurah;
  std::vector<std::string> files;
  if (opensWithFormula(surah)) files.push_back(recitation_files::fileName(1, 1));
  const int ayahs = globals_.featuredSurahEntity ? globals_.featuredSurahEntity->ayahCount : 0;
  for (int ayah = 1; ayah <= ayahs; ++ayah) files.push_back(recitation_files::fileName(surah, ayah));
  return files;
}

std::vector<std::string> RecitationDownloader::missingFiles() {
  FileUtils* files = FileUtils::getInstance();
  std::vector<std::string> missing;
  for (const std::string& file : neededFiles()) {
    // Found the way the player finds it: in the resources, or in the writable directory.
    const std::string path = files->fullPathForFilename(recitation_files::folder() + file);
    if (path.empty() || !isAudio(path)) missing.push_back(file);
  }
  return missing;
}

std::vector<std::string> RecitationDownloader::damagedAmong(const std::vector<std::string>& files) const {
  std::vector<std::string> damaged;
  for (const std::string& file : files) {
    if (!FileUtils::getInstance()->fullPathForFilename(recitation_files::folder() + file).empty()) {
      damaged.push_back(file);
    }
  }
  return damaged;
}

RecitationDownloader::FileStamp RecitationDownloader::stampOf(const std::string& path, std::error_code& error) {
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return {};
  return {size, std::filesystem::last_write_time(path, error)};
}

bool RecitationDownloader::isAudio(const std::string& path) {
  std::error_code error;
  const FileStamp stamp = stampOf(path, error);
  if (error) return false;
  if (auto known = checked.find(path); known != checked.end() && known->second == stamp) return true;
  if (probeDurationSeconds(path) <= 0) return false;
  checked[path] = stamp;
  return true;
}

std::string RecitationDownloader::getServerUrl() const { return readServerAddress(store_, kServerKey, ""); }

void RecitationDownloader::setServerUrl(const std::string& url) { writeServerAddress(store_, kServerKey, url); }

// The server is read once a fetch: every request of the fetch goes to the address it started with.
bool RecitationDownloader::start(const std::vector<std::string>& files) {
  if (running || files.empty()) return false;
  serverUrl = getServerUrl();
  if (serverUrl.empty()) return false;
  FileUtils* fileUtils = FileUtils::getInstance();
  fileUtils->createDirectory(fileUtils->getWritablePath() + recitation_files::folder());
  running = true;
  ++fetchSerial;
  queue = files;
  nextToSend = 0;
  arrived.clear();
  done = 0;
  log("recitation: fetching %zu files from %s", files.size(), serverUrl.c_str());
  if (delegate) delegate->recitationProgress(0, static_cast<int>(queue.size()));
  sendNext();
  return true;
}

void RecitationDownloader::cancel() {
  if (!running) return;
  running = false;
  stopTransfers();
  keepArrived();
  log("recitation: cancelled after %d of %zu files", done, queue.size());
  if (delegate) delegate->recitationCancelled();
}

std::string RecitationDownloader::pathOf(const std::string& file) {
  return FileUtils::getInstance()->getWritablePath() + recitation_files::folder() + file;
}

std::string RecitationDownloader::partPathOf(const std::string& file) { return pathOf(file) + ".part"; }

void RecitationDownloader::sendNext() {
  while (running && inFlight.size() + arrived.size() < kTransfersAtOnce && nextToSend < queue.size()) {
    const std::string file = queue[nextToSend++];
    HttpRequest* request = HttpRequest::create();
    request->setUrl(serverUrl + file);
    request->setMaxBodySize(kMaxFileBytes);
    request->setBodyFile(partPathOf(file));
    const int fetch = fetchSerial;
    request->setResponseCallback([self = std::weak_ptr(self_), fetch, file](HttpClient*, HttpResponse* response) {
      if (auto downloader = self.lock()) (*downloader)->received(fetch, file, response);
    });
    HttpClient::getInstance()->send(request);
    inFlight.emplace(file, request);
  }
}

void RecitationDownloader::stopTransfers() {
  for (auto& [file, request] : inFlight) HttpClient::getInstance()->cancel(request.get());
  inFlight.clear();
}

void RecitationDownloader::received(int fetch, const std::string& file, HttpResponse* response) {
  if (!running || fetch != fetchSerial) {
    // An answer that came in the same frame as the end of its fetch: kept when whole, never reported.
    if (httpFailure(*response) == DownloadFailure::None) store(file);
    return;
  }
  inFlight.erase(file);
  if (const DownloadFailure cause = httpFailure(*response); cause != DownloadFailure::None) {
    // What a broken or silent transfer received is the start of the file, for the next try to go
    // on from; after any other answer it is not.
    if (cause != DownloadFailure::NoConnection && cause != DownloadFailure::Stalled) {
      std::error_code error;
      std::filesystem::remove(partPathOf(file), error);
    }
    fail(cause, file);
    return;
  }
  arrived.push_back(file);
}

void RecitationDownloader::update() {
  if (!running || arrived.empty()) return;
  const std::string next = std::move(arrived.front());
  arrived.pop_front();
  if (const DownloadFailure cause = store(next); cause != DownloadFailure::None) {
    fail(cause, next);
    return;
  }
  ++done;
  if (delegate) delegate->recitationProgress(done, static_cast<int>(queue.size()));
  if (done == static_cast<int>(queue.size())) {
    running = false;
    log("recitation: all %d files fetched", done);
    if (delegate) delegate->recitationFinished();
    return;
  }
  sendNext();
}

DownloadFailure RecitationDownloader::store(const std::string& file) {
  // The body arrived beside its place under another name, so that the player never sees a file
  // that has not passed the audio check. It is not synced to the disk: every file is checked
  // again before playing, so one that a crash cut short is only fetched again, and the frames of
  // the fetch stay short.
  const std::string path = pathOf(file), part = partPathOf(file);
  std::error_code error;
  if (probeDurationSeconds(part) <= 0) {
    logWarn("recitation: %s from the server is not audio (%ju bytes); not kept", file.c_str(),
            static_cast<std::uintmax_t>(std::filesystem::file_size(part, error)));
    std::filesystem::remove(part, error);
    return DownloadFailure::WrongContent;
  }
  std::filesystem::rename(part, path, error);
  if (error) {
    logWarn("recitation: cannot put %s in place: %s", path.c_str(), error.message().c_str());
    std::filesystem::remove(part, error);
    return writeFailure(error.value());
  }
  if (const FileStamp stamp = stampOf(path, error); !error) checked[path] = stamp;
  return DownloadFailure::None;
}

void RecitationDownloader::keepArrived() {
  for (const std::string& whole : arrived) store(whole);
  arrived.clear();
}

void RecitationDownloader::fail(DownloadFailure cause, const std::string& file) {
  running = false;
  stopTransfers();
  keepArrived();
  logWarn("recitation: fetch of %s failed; %d of %zu files fetched", file.c_str(), done, queue.size());
  if (delegate) delegate->recitationFailed(cause, file);
}
