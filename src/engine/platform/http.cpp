#include "engine/platform/http.h"

#include <curl/curl.h>
#include <strings.h>

#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/base/log.h"

namespace engine {

namespace {

bool hasScheme(const char* url, const char* scheme) {
  const std::size_t length = std::strlen(scheme);
  return url && strncasecmp(url, scheme, length) == 0 && url[length] == ':';
}

// The first and last byte and the whole size that a 206 answer's Content-Range gives; false when
// it names no single range ("bytes 100-199/1000", the size may be "*").
bool contentRange(CURL* easy, std::uintmax_t& first, std::uintmax_t& last, std::uintmax_t& size) {
  curl_header* header = nullptr;
  if (curl_easy_header(easy, "Content-Range", 0, CURLH_HEADER, -1, &header) != CURLHE_OK) return false;
  size = UINTMAX_MAX;
  return std::sscanf(header->value, "bytes %ju-%ju/%ju", &first, &last, &size) >= 2 && first <= last;
}

}  // namespace

HttpRequest* HttpRequest::create() {
  auto* request = new HttpRequest();
  request->autorelease();
  return request;
}

struct HttpClient::Impl {
  struct Transfer {
    CURL* easy = nullptr;
    RefPtr<HttpResponse> response;
    std::vector<char> body;  // the body in memory: of a request without a body file, or an error answer
    std::size_t maxBody = 0;
    std::uintmax_t resumeFrom = 0;  // bytes of the body file kept from an earlier transfer
    std::FILE* file = nullptr;      // the body file, open once a 2xx answer's body begins
    std::uintmax_t fileBytes = 0;   // the whole file's size so far
    bool destinationChosen = false;
    bool overCap = false;
    bool restart = false;  // the server cannot send the rest as asked: ask again for the whole body
    int writeError = 0;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() { closeFile(); }

    void closeFile() {
      if (file && std::fclose(file) != 0 && writeError == 0) writeError = errno;
      file = nullptr;
    }

    // At the body's first bytes: a 200 answer starts the body file again, a 206 one that gives
    // exactly the rest goes on at its end, anything else stays in memory. False stops the transfer.
    bool chooseDestination() {
      destinationChosen = true;
      const std::string& path = response->request_->getBodyFile();
      long code = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
      if (path.empty() || code < 200 || code >= 300) return true;
      if (code == 206) {
        std::uintmax_t first = 0, last = 0, size = 0;
        if (!contentRange(easy, first, last, size) || first != resumeFrom ||
            (size != UINTMAX_MAX && last + 1 != size)) {
          restart = resumeFrom > 0;
          return false;
        }
        file = std::fopen(path.c_str(), "ab");
        fileBytes = resumeFrom;
      } else {
        file = std::fopen(path.c_str(), "wb");
        fileBytes = 0;
      }
      if (!file) writeError = errno;
      return file != nullptr;
    }

    // Receives body bytes; refusing them (past the cap, a failed write) makes curl stop the transfer.
    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
      auto* transfer = static_cast<Transfer*>(user);
      const std::size_t bytes = size * count;
      if (!transfer->destinationChosen && !transfer->chooseDestination()) return 0;
      const std::uintmax_t had = transfer->file ? transfer->fileBytes : transfer->body.size();
      if (had + bytes > transfer->maxBody) {
        transfer->overCap = true;
        return 0;
      }
      if (!transfer->file) {
        transfer->body.insert(transfer->body.end(), data, data + bytes);
        return bytes;
      }
      if (std::fwrite(data, 1, bytes, transfer->file) != bytes) {
        transfer->writeError = errno ? errno : EIO;
        return 0;
      }
      transfer->fileBytes += bytes;
      return bytes;
    }
  };

  CURLM* multi = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  // Completions for the next poll(): requests that failed before a transfer started, or were
  // cancelled.
  std::vector<RefPtr<HttpResponse>> waiting;

  void start(const HttpClient& client, const RefPtr<HttpResponse>& response);
  // Fills in the response of a transfer that curl has ended; false when it starts again instead.
  bool finish(const HttpClient& client, Transfer& transfer, CURLcode result);
  void drop(CURL* easy) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    running.erase(easy);
  }
};

void HttpClient::Impl::start(const HttpClient& client, const RefPtr<HttpResponse>& response) {
  const HttpRequest& request = *response->request_;
  auto transfer = std::make_unique<Transfer>();
  transfer->response = response;
  const std::size_t ownCap = request.getMaxBodySize();
  transfer->maxBody = ownCap > 0 && ownCap < client.maxBody_ ? ownCap : client.maxBody_;
  std::error_code missing;
  if (!request.getBodyFile().empty()) transfer->resumeFrom = std::filesystem::file_size(request.getBodyFile(), missing);
  if (missing) transfer->resumeFrom = 0;
  const std::string range = std::to_string(transfer->resumeFrom) + "-";
  const char* method = request.isHeadOnly() ? "HEAD" : "GET";
  if (transfer->resumeFrom > 0) {
    log("http: %s %s from byte %ju", method, request.getUrl().c_str(), transfer->resumeFrom);
  } else {
    log("http: %s %s", method, request.getUrl().c_str());
  }

  CURL* easy = curl_easy_init();
  transfer->easy = easy;
  bool ready = easy != nullptr;
  auto set = [&](CURLoption option, auto value) {
    if (ready && curl_easy_setopt(easy, option, value) != CURLE_OK) ready = false;
  };
  set(CURLOPT_ERRORBUFFER, transfer->error);
  set(CURLOPT_URL, request.getUrl().c_str());
  set(request.isHeadOnly() ? CURLOPT_NOBODY : CURLOPT_HTTPGET, 1L);
  // Only web transfers, also after a redirect: a URL must never reach files or other services;
  // and what started encrypted stays encrypted.
  const bool https = hasScheme(request.getUrl().c_str(), "https");
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, 5L);
  set(CURLOPT_NOSIGNAL, 1L);
  if (!client.userAgent_.empty()) set(CURLOPT_USERAGENT, client.userAgent_.c_str());
  if (!client.caFile_.empty()) set(CURLOPT_CAINFO, client.caFile_.c_str());
  set(CURLOPT_CONNECTTIMEOUT, client.connectTimeout_);
  set(CURLOPT_LOW_SPEED_LIMIT, client.lowSpeedBytes_);
  set(CURLOPT_LOW_SPEED_TIME, client.lowSpeedSeconds_);
  if (transfer->resumeFrom > 0) set(CURLOPT_RANGE, range.c_str());
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBody));
  set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
  set(CURLOPT_WRITEDATA, transfer.get());
  if (ready && curl_multi_add_handle(multi, easy) != CURLM_OK) ready = false;

  if (!ready) {
    response->error_ = transfer->error[0] ? transfer->error : "cannot start the request";
    if (easy) curl_easy_cleanup(easy);
    waiting.push_back(response);
    return;
  }
  running.emplace(easy, std::move(transfer));
}

bool HttpClient::Impl::finish(const HttpClient& client, Transfer& transfer, CURLcode result) {
  HttpResponse& response = *transfer.response;
  CURL* easy = transfer.easy;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.code_);
  curl_off_t length = -1;
  if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
    response.contentLength_ = length;
  const bool statusOk = response.code_ >= 200 && response.code_ < 300;
  // A whole answer with an empty body still starts the body file again or checks its range.
  if (result == CURLE_OK && statusOk && !transfer.destinationChosen) transfer.chooseDestination();
  transfer.closeFile();

  const std::string& bodyFile = response.request_->getBodyFile();
  if (transfer.resumeFrom > 0 && (transfer.restart || response.code_ == 416)) {
    std::error_code error;
    if (std::filesystem::remove(bodyFile, error) && !error) {
      log("http: %s cannot send the rest from byte %ju; asking for all of it", response.request_->getUrl().c_str(),
          transfer.resumeFrom);
      start(client, transfer.response);
      return false;
    }
    transfer.writeError = error.value();
  }

  response.succeed_ = result == CURLE_OK && statusOk && transfer.writeError == 0;
  curl_off_t requestSent = 0;
  curl_easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &requestSent);
  const char* finalUrl = nullptr;
  curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &finalUrl);
  if (transfer.writeError != 0) {
    response.writeError_ = transfer.writeError;
    response.error_ = "cannot write " + bodyFile + ": " + std::strerror(transfer.writeError);
  } else if (transfer.overCap || result == CURLE_FILESIZE_EXCEEDED) {
    response.tooLarge_ = true;
    response.error_ = "response body larger than " + std::to_string(transfer.maxBody) + " bytes";
  } else if (result == CURLE_OPERATION_TIMEDOUT && requestSent > 0) {
    // Without a limit on the whole transfer, a time-out after the request went out is the low-speed one.
    response.stalled_ = true;
    response.error_ = transfer.error[0] ? transfer.error : "the server stopped sending";
  } else if (result == CURLE_UNSUPPORTED_PROTOCOL && hasScheme(response.request_->getUrl().c_str(), "https") &&
             hasScheme(finalUrl, "http")) {
    response.insecureRedirect_ = true;
    response.error_ = std::string("refused a redirect from https to ") + finalUrl;
  } else if (result != CURLE_OK) {
    response.error_ = transfer.error[0] ? transfer.error : curl_easy_strerror(result);
  } else if (!statusOk) {
    response.error_ = "HTTP status " + std::to_string(response.code_);
  }
  // A broken transfer hands over no partial body: callers may store what they receive.
  if (result == CURLE_OK) response.body_ = std::move(transfer.body);
  return true;
}

HttpClient* HttpClient::getInstance() {
  static HttpClient* instance = new HttpClient();
  return instance;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!initialised) logError("http: libcurl failed to initialise");
  impl_->multi = curl_multi_init();
  assert(impl_->multi);
}

HttpClient::~HttpClient() {
  for (auto& [easy, transfer] : impl_->running) {
    curl_multi_remove_handle(impl_->multi, easy);
    curl_easy_cleanup(easy);
  }
  impl_->running.clear();
  curl_multi_cleanup(impl_->multi);
}

void HttpClient::send(HttpRequest* request) {
  assert(request);
  auto response = RefPtr<HttpResponse>::adopt(new HttpResponse());
  response->request_ = request;
  impl_->start(*this, response);
}

void HttpClient::cancel(HttpRequest* request) {
  for (auto& [easy, transfer] : impl_->running) {
    if (transfer->response->request_.get() != request) continue;
    transfer->closeFile();
    transfer->response->cancelled_ = true;
    transfer->response->error_ = "cancelled";
    impl_->waiting.push_back(transfer->response);
    impl_->drop(easy);
    return;
  }
}

void HttpClient::poll() {
  std::vector<RefPtr<HttpResponse>> done;
  done.swap(impl_->waiting);

  if (!impl_->running.empty()) {
    int stillRunning = 0;
    curl_multi_perform(impl_->multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      auto found = impl_->running.find(easy);
      assert(found != impl_->running.end());
      // The transfer's record goes with its handle; a restarted request has a new one of each.
      std::unique_ptr<Impl::Transfer> transfer = std::move(found->second);
      const CURLcode result = message->data.result;
      const bool ended = impl_->finish(*this, *transfer, result);
      curl_multi_remove_handle(impl_->multi, easy);
      curl_easy_cleanup(easy);
      impl_->running.erase(easy);
      if (ended) done.push_back(transfer->response);
    }
  }

  // Completion handlers may send new requests; those complete at a later poll().
  for (RefPtr<HttpResponse>& response : done) {
    if (!response->succeed_) {
      log("http: %s failed (%ld): %s", response->request_->getUrl().c_str(), response->code_, response->error_.c_str());
    }
    HttpRequest::Callback callback = response->request_->getCallback();
    if (callback) callback(this, response.get());
  }
}

std::size_t HttpClient::pendingCount() const { return impl_->running.size() + impl_->waiting.size(); }

bool isHttpUrl(const std::string& text) {
  CURLU* url = curl_url();
  if (!url) return false;
  char* scheme = nullptr;
  char* host = nullptr;
  const bool parsed = curl_url_set(url, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK &&
                      curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                      curl_url_get(url, CURLUPART_HOST, &host, 0) == CURLUE_OK;
  const bool ok = parsed && (std::string(scheme) == "http" || std::string(scheme) == "https") && host[0] != '\0';
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(url);
  return ok;
}

}  // namespace engine
