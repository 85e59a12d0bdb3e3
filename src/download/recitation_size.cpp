#include "download/recitation_size.h"

#include <filesystem>
#include <system_error>

#include "download/recitation_downloader.h"
#include "engine/base/log.h"
#include "engine/platform/http.h"

using namespace engine;

struct RecitationSizeQuery::State : std::enable_shared_from_this<State> {
  std::string baseUrl;
  std::vector<std::string> files;
  Listener listener;
  Tally tally;
  std::size_t nextToSend = 0;
  int inFlight = 0;

  void sendNext() {
    while (inFlight < kRequestsAtOnce && nextToSend < files.size()) {
      const std::string file = files[nextToSend++];
      HttpRequest* request = HttpRequest::create();
      request->setUrl(baseUrl + file);
      request->setHeadOnly(true);
      request->setResponseCallback([weak = weak_from_this(), file](HttpClient*, HttpResponse* response) {
        // Held for the call: the listener may drop the query.
        if (std::shared_ptr<State> state = weak.lock()) state->received(file, *response);
      });
      HttpClient::getInstance()->send(request);
      ++inFlight;
    }
  }

  void received(const std::string& file, const HttpResponse& response) {
    --inFlight;
    if (tally.done()) return;
    ++tally.answered;
    const long long length = response.isSucceed() ? response.getContentLength() : -1;
    if (length > static_cast<long long>(RecitationDownloader::kMaxFileBytes)) {
      fail(DownloadFailure::WrongContent, file);
    } else if (length >= 0) {
      ++tally.measured;
      tally.measuredBytes += static_cast<std::uint64_t>(length);
    } else if (const DownloadFailure cause = httpFailure(response);
               response.getResponseCode() == 0 || cause == DownloadFailure::NotOnServer) {
      // No answer at all, or "not here": the fetch would fail the same way. Any other answer
      // (a server that does not do HEAD) only leaves the size of this file unknown.
      fail(cause, file);
    }
    if (!tally.done()) sendNext();
    listener(tally);
  }

  void fail(DownloadFailure cause, const std::string& file) {
    tally.failure = cause;
    tally.failedFile = file;
    log("recitation: the size query ends at %s", file.c_str());
  }
};

std::uint64_t RecitationSizeQuery::Tally::estimatedBytes() const {
  if (measured == 0) return 0;
  return measuredBytes +
         measuredBytes / static_cast<std::uint64_t>(measured) * static_cast<std::uint64_t>(total - measured);
}

RecitationSizeQuery::RecitationSizeQuery(const std::string& baseUrl, const std::vector<std::string>& files,
                                         Listener listener)
    : state_(std::make_shared<State>()) {
  state_->baseUrl = baseUrl;
  state_->files = files;
  state_->listener = std::move(listener);
  state_->tally.total = static_cast<int>(files.size());
  state_->sendNext();
}

RecitationSizeQuery::~RecitationSizeQuery() = default;

const RecitationSizeQuery::Tally& RecitationSizeQuery::tally() const { return state_->tally; }

std::optional<std::uint64_t> freeBytesIn(const std::string& folder) {
  std::error_code error;
  const std::filesystem::space_info space = std::filesystem::space(folder, error);
  if (error) return std::nullopt;
  return space.available;
}

SizeVerdict judgeSize(const RecitationSizeQuery::Tally& tally, std::optional<std::uint64_t> freeBytes) {
  if (tally.failure != DownloadFailure::None) return SizeVerdict::Failed;
  const std::uint64_t needed = tally.done() ? tally.estimatedBytes() : tally.measuredBytes;
  if (freeBytes && needed > *freeBytes) return SizeVerdict::TooBig;
  return tally.done() ? SizeVerdict::Ask : SizeVerdict::Wait;
}
