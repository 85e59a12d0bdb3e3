#include "download/downloader.h"

#include <vector>

#include "download/download_failure.h"
#include "download/translation_body.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/platform/settings_store.h"
#include "state/global_variables.h"
#include "state/i18n.h"
#include "state/surah_entity.h"

using namespace engine;

namespace {

// The UI string that tells the user why a translation did not arrive.
const char* messageKey(DownloadFailure cause) {
  switch (cause) {
    case DownloadFailure::NotOnServer: return "download_not_found";
    case DownloadFailure::Stalled: return "download_stalled";
    case DownloadFailure::TooLarge: return "download_too_large";
    case DownloadFailure::InsecureRedirect: return "download_insecure_redirect";
    case DownloadFailure::NoSpace: return "download_no_space";
    case DownloadFailure::CannotSave: return "download_cannot_save";
    case DownloadFailure::WrongContent: return "download_not_translation";
    default: return "connect_fail";
  }
}

}  // namespace

Downloader::Downloader(SettingsStore& store, const GlobalVariables& globals, const i18n& strings)
    : store_(store), globals_(globals), strings_(strings) {}

SurahEntity* Downloader::getSurahEntity(int surah) const { return globals_.getSurah(surah); }

void Downloader::downloadlog(const std::string& key, const std::string& message) {
  store_.setStringForKey(key, message);
  store_.flush();
}

int Downloader::startDownloadTranslation(int id) {
  if (state != STATE_IDLE) return 0;
  state = STATE_TRANSLATION;
  ++jobSerial;
  if (delegate) delegate->downloadStart();
  translationId = id;
  currentSurah = globals_.featuredSurah - 1;
  if (gotoNextSurahTranslation()) {
    downloadingTranslation();
    return 1;
  }
  log("SIAP2 Manggil DOWNLOAD FINISH translation = %d", id);
  finishTranslationJob();
  return 0;
}

void Downloader::cancelDownload() {
  state = STATE_IDLE;
  if (delegate) delegate->downloadCanceled();
}

bool Downloader::gotoNextSurahTranslation() {
  ensureTranslationFolder(translationId);
  ++currentSurah;
  log("selectedSurah %d", currentSurah);
  if (currentSurah > globals_.featuredSurah) return false;
  const std::string path = translationFilePath(translationId, currentSurah);
  log("Next Surah : %s", path.c_str());
  return !isTranslationFilePresent(path);
}

void Downloader::downloadingTranslation() {
  HttpRequest* request = HttpRequest::create();
  request->setUrl(translationUrl(translationId, currentSurah));
  request->setTag(std::to_string(jobSerial));
  request->setResponseCallback([self = std::weak_ptr(self_)](HttpClient* client, HttpResponse* response) {
    if (auto downloader = self.lock()) (*downloader)->downloadCallback(client, response);
  });
  HttpClient::getInstance()->send(request);

  SurahEntity* surah = getSurahEntity(currentSurah);
  const std::string message = i18n::fillIn(strings_.getString("downloading_translation"), "surah",
                                           surah ? surah->name : std::to_string(currentSurah));
  downloadlog("downloadmessage", message);
  statusText = message;
  if (delegate) delegate->downloadStatusChange(message);
}

void Downloader::failRequest(DownloadFailure cause, const std::string& errorText) {
  log("=== downloadCallback NOT SUCCEED");
  state = STATE_IDLE;
  statusText = "download failed";
  log("downloadCallback Failed %s", errorText.c_str());
  if (delegate) delegate->downloadError(messageKey(cause));
}

void Downloader::finishTranslationJob() {
  state = STATE_IDLE;
  if (delegate) delegate->downloadFinish(STATE_TRANSLATION);
}

void Downloader::downloadCallback(HttpClient*, HttpResponse* response) {
  log("downloadCallback response %ld %s", response->getResponseCode(), response->isSucceed() ? "true" : "false");
  const bool currentJob =
      response->getHttpRequest() && response->getHttpRequest()->getTag() == std::to_string(jobSerial);
  if (!currentJob && state != STATE_IDLE) {
    logWarn("Downloader: dropped a late response of an earlier job (%s)", response->getHttpRequest()->getUrl().c_str());
    return;
  }
  if (!response->isSucceed()) {
    failRequest(httpFailure(*response), response->getErrorBuffer());
    return;
  }
  if (state != STATE_TRANSLATION) return;

  log("=== downloadCallback DOWNLOAD TRANSLATION 0");
  const std::string folder = translationFolder(translationId);
  log("=== downloadCallback DOWNLOAD TRANSLATION 1 Create DIR %s", folder.c_str());
  ensureTranslationFolder(translationId);
  log("=== downloadCallback DOWNLOAD TRANSLATION 1 Create DIR FINISH");
  log("=== downloadCallback DOWNLOAD TRANSLATION 2");
  const std::string path = translationFilePath(translationId, currentSurah);
  log("=== downloadCallback DOWNLOAD TRANSLATION 3 CREATE FILE %s", path.c_str());

  // A body that is not a translation of the surah, or that cannot be written whole, is treated
  // like a failed request: nothing is left at the final path.
  SurahEntity* surah = getSurahEntity(currentSurah);
  const std::vector<char>& body = response->getResponseData();
  const std::string rejection =
      rejectTranslationBody(body, surah ? surah->ayahCount : 1, HttpClient::getInstance()->getMaxBodySize());
  if (!rejection.empty()) {
    logWarn("Downloader: rejected %s: %s", response->getHttpRequest()->getUrl().c_str(), rejection.c_str());
    failRequest(DownloadFailure::WrongContent, "invalid translation file: " + rejection);
    return;
  }
  int writeError = 0;
  if (!FileUtils::getInstance()->writeFileAtomically(path, std::vector<uint8_t>(body.begin(), body.end()),
                                                     &writeError)) {
    logWarn("Downloader: could not write %s", path.c_str());
    failRequest(writeFailure(writeError), "could not write " + path);
    return;
  }
  log("=== downloadCallback DOWNLOAD TRANSLATION 3 CREATE FILE FINISHED");

  if (gotoNextSurahTranslation()) {
    downloadingTranslation();
  } else {
    finishTranslationJob();
  }
  log("=== downloadCallback DOWNLOAD TRANSLATION 4 FINISHED");
}
