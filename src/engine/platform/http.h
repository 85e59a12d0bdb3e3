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
  // The body goes to this file as it arrives instead of into memory, and a transfer cut off leaves
  // what arrived there. Bytes already in the file are kept and only the rest is asked for (a range
  // request): a server that sends the whole body instead has it written from the start, and one
  // that cannot send the rest as asked is asked again for all of it. The body cap counts the whole
  // file. An answer that is not 2xx stays in memory and leaves the file as it was.
  void setBodyFile(const std::string& path) { bodyFile_ = path; }
  const std::string& getBodyFile() const { return bodyFile_; }

 private:
  std::string url_, tag_, bodyFile_;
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
  // The body in memory: empty for a request with a body file unless the answer was not 2xx.
  const std::vector<char>& getResponseData() const { return body_; }
  // The transfer was stopped because the body passed the size cap.
  bool isBodyTooLarge() const { return tooLarge_; }
  // The body's length as the server announced it (Content-Length); -1 when it did not.
  long long getContentLength() const { return contentLength_; }
  // The server sent next to nothing for the client's low-speed time (see setLowSpeedLimit).
  bool isStalled() const { return stalled_; }
  // A redirect from https to http was refused: what started encrypted never goes on in the clear.
  bool isInsecureRedirect() const { return insecureRedirect_; }
  // HttpClient::cancel stopped the transfer.
  bool isCancelled() const { return cancelled_; }
  // The errno of a failed write of the body file; 0 when none failed.
  int getWriteError() const { return writeError_; }

 private:
  friend class HttpClient;
  RefPtr<HttpRequest> request_;
  bool succeed_ = false;
  bool tooLarge_ = false;
  bool stalled_ = false;
  bool insecureRedirect_ = false;
  bool cancelled_ = false;
  int writeError_ = 0;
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

  // A connection not made within this time fails.
  void setTimeoutForConnect(long seconds) { connectTimeout_ = seconds; }
  long getTimeoutForConnect() const { return connectTimeout_; }
  // A transfer that receives fewer than `bytesPerSecond` for `seconds` on end fails as stalled. No
  // limit is put on a transfer's whole duration, so a slow but steady link always finishes.
  void setLowSpeedLimit(long bytesPerSecond, long seconds) {
    lowSpeedBytes_ = bytesPerSecond;
    lowSpeedSeconds_ = seconds;
  }
  long getLowSpeedSeconds() const { return lowSpeedSeconds_; }
  // The body cap in bytes; a body past it fails as too large.
  void setMaxBodySize(std::size_t bytes) { maxBody_ = bytes; }
  std::size_t getMaxBodySize() const { return maxBody_; }
  // Sent with every request ("program/version"); none when empty.
  void setUserAgent(const std::string& agent) { userAgent_ = agent; }
  // Trusts the certificate authorities in this PEM file instead of the system's, for a private
  // server; empty for the system's.
  void setCaFile(const std::string& path) { caFile_ = path; }

  // Starts the request; its completion arrives from a later poll().
  void send(HttpRequest* request);
  // Stops the request's transfer at once (its body file keeps what arrived); it completes as
  // cancelled at the next poll(). Nothing happens for a request that is not under way.
  void cancel(HttpRequest* request);
  // Advances transfers and delivers completions; the run loop calls it once per frame.
  void poll();
  std::size_t pendingCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  long connectTimeout_ = 10;
  // Nothing at all for 10 s: a server that accepted the request and went silent, or a dead link.
  long lowSpeedBytes_ = 1, lowSpeedSeconds_ = 10;
  std::size_t maxBody_ = 8 * 1024 * 1024;
  std::string userAgent_, caFile_;
};

// True for an absolute http or https URL with a host, the only addresses the client fetches from.
bool isHttpUrl(const std::string& text);

}  // namespace engine
