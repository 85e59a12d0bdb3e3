#include "engine/platform/http.h"

#include <curl/curl.h>

#include <cassert>
#include <map>

#include "engine/base/log.h"

namespace engine {

HttpRequest* HttpRequest::create() {
  auto* request = new HttpRequest();
  request->autorelease();
  return request;
}

struct HttpClient::Impl {
  struct Transfer {
    RefPtr<HttpResponse> response;
    std::vector<char> body;
    std::size_t maxBody = 0;
    bool overCap = false;
    char error[CURL_ERROR_SIZE] = {};
  };

  CURLM* multi = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  // Requests that failed before any transfer started; they complete at the next poll().
  std::vector<RefPtr<HttpResponse>> failedEarly;

  // Receives body bytes; refusing them once the cap is passed makes curl abort the transfer.
  static std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBody) {
      transfer->overCap = true;
      return 0;
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
  }
};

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
  curl_multi_cleanup(impl_->multi);
}

void HttpClient::send(HttpRequest* request) {
  assert(request);
  auto response = RefPtr<HttpResponse>::adopt(new HttpResponse());
  response->request_ = request;
  log("http: %s %s", request->isHeadOnly() ? "HEAD" : "GET", request->getUrl().c_str());

  auto transfer = std::make_unique<Impl::Transfer>();
  transfer->response = response;
  const std::size_t ownCap = request->getMaxBodySize();
  transfer->maxBody = ownCap > 0 && ownCap < maxBody_ ? ownCap : maxBody_;
  CURL* easy = curl_easy_init();
  bool ready = easy != nullptr;
  auto set = [&](CURLoption option, auto value) {
    if (ready && curl_easy_setopt(easy, option, value) != CURLE_OK) ready = false;
  };
  set(CURLOPT_ERRORBUFFER, transfer->error);
  set(CURLOPT_URL, request->getUrl().c_str());
  set(request->isHeadOnly() ? CURLOPT_NOBODY : CURLOPT_HTTPGET, 1L);
  // Only web transfers, also after a redirect: a URL must never reach files or other services.
  set(CURLOPT_PROTOCOLS_STR, "http,https");
  set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(CURLOPT_FOLLOWLOCATION, 1L);
  set(CURLOPT_MAXREDIRS, 5L);
  set(CURLOPT_NOSIGNAL, 1L);
  set(CURLOPT_CONNECTTIMEOUT, connectTimeout_);
  set(CURLOPT_TIMEOUT, totalTimeout_);
  set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBody));
  set(CURLOPT_WRITEFUNCTION, &Impl::receive);
  set(CURLOPT_WRITEDATA, transfer.get());
  if (ready && curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) ready = false;

  if (!ready) {
    response->error_ = transfer->error[0] ? transfer->error : "cannot start the request";
    if (easy) curl_easy_cleanup(easy);
    impl_->failedEarly.push_back(response);
    return;
  }
  impl_->running.emplace(easy, std::move(transfer));
}

void HttpClient::poll() {
  std::vector<RefPtr<HttpResponse>> done;
  done.swap(impl_->failedEarly);

  if (!impl_->running.empty()) {
    int stillRunning = 0;
    curl_multi_perform(impl_->multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(impl_->multi, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      auto found = impl_->running.find(easy);
      assert(found != impl_->running.end());
      Impl::Transfer& transfer = *found->second;
      HttpResponse& response = *transfer.response;

      CURLcode result = message->data.result;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.code_);
      curl_off_t length = -1;
      if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        response.contentLength_ = length;
      bool statusOk = response.code_ >= 200 && response.code_ < 300;
      response.succeed_ = result == CURLE_OK && statusOk;
      if (transfer.overCap || result == CURLE_FILESIZE_EXCEEDED) {
        response.tooLarge_ = true;
        response.error_ = "response body larger than " + std::to_string(transfer.maxBody) + " bytes";
      } else if (result != CURLE_OK) {
        response.error_ = transfer.error[0] ? transfer.error : curl_easy_strerror(result);
      } else if (!statusOk) {
        response.error_ = "HTTP status " + std::to_string(response.code_);
      }
      // A broken transfer hands over no partial body: callers may store what they receive.
      if (result == CURLE_OK) response.body_ = std::move(transfer.body);

      done.push_back(transfer.response);
      curl_multi_remove_handle(impl_->multi, easy);
      curl_easy_cleanup(easy);
      impl_->running.erase(found);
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

std::size_t HttpClient::pendingCount() const { return impl_->running.size() + impl_->failedEarly.size(); }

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
