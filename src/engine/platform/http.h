#pragma once
// HTTP GET over libcurl's multi interface, polled once per frame on the main thread; every
// request gets exactly one completion call, from poll().
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

class HttpRequest : public Ref {
 public:
  static HttpRequest* create();
  using Callback = std::function<void(HttpClient*, HttpResponse*)>;
  void setUrl(const std::string& url) { url_ = url; }
  const std::string& getUrl() const { return url_; }
  void setTag(const std::string& tag) { tag_ = tag; }
  const std::string& getTag() const { return tag_; }
  void setResponseCallback(Callback cb) { callback_ = std::move(cb); }
  const Callback& getCallback() const { return callback_; }
  // A body cap of this request's own, below the client's; 0 keeps the client's.
  void setMaxBodySize(std::size_t bytes) { maxBody_ = bytes; }
  std::size_t getMaxBodySize() const { return maxBody_; }
  // A HEAD request: the answer's headers only (its length), no body.
  void setHeadOnly(bool headOnly) { headOnly_ = headOnly; }
  bool isHeadOnly() const { return headOnly_; }

 private:
  std::string url_, tag_;
  Callback callback_;
  std::size_t maxBody_ = 0;
  bool headOnly_ = false;
};

class HttpResponse : public Ref {
 public:
  HttpRequest* getHttpRequest() const { return request_.get(); }
  // True only when the transfer completed and the status is 2xx.
  bool isSucceed() const { return succeed_; }
  long getResponseCode() const { return code_; }
  const std::string& getErrorBuffer() const { return error_; }
  const std::vector<char>& getResponseData() const { return body_; }
  // The transfer was stopped because the body passed the size cap.
  bool isBodyTooLarge() const { return tooLarge_; }
  // The body's length as the server announced it (Content-Length); -1 when it did not.
  long long getContentLength() const { return contentLength_; }

 private:
  friend class HttpClient;
  RefPtr<HttpRequest> request_;
  bool succeed_ = false;
  bool tooLarge_ = false;
  long code_ = 0;
  long long contentLength_ = -1;
  std::string error_;
  std::vector<char> body_;
};

class HttpClient {
 public:
  static HttpClient* getInstance();
  HttpClient();
  ~HttpClient();

  // Time limits in seconds and the body cap in bytes; a transfer past any of them fails.
  void setTimeoutForConnect(long seconds) { connectTimeout_ = seconds; }
  void setTimeoutForRead(long seconds) { totalTimeout_ = seconds; }  // whole transfer
  void setMaxBodySize(std::size_t bytes) { maxBody_ = bytes; }
  long getTimeoutForConnect() const { return connectTimeout_; }
  long getTimeoutForRead() const { return totalTimeout_; }
  std::size_t getMaxBodySize() const { return maxBody_; }

  // Starts the request; its completion arrives from a later poll().
  void send(HttpRequest* request);
  // Advances transfers and delivers completions; the run loop calls it once per frame.
  void poll();
  std::size_t pendingCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  long connectTimeout_ = 10, totalTimeout_ = 30;
  std::size_t maxBody_ = 8 * 1024 * 1024;
};

// True for an absolute http or https URL with a host, the only addresses the client fetches from.
bool isHttpUrl(const std::string& text);

}  // namespace engine
