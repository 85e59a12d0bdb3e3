#include "engine/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

// An HTTP server on 127.0.0.1 whose answer depends on the path, including broken ones.
class FaultyServer {
 public:
  FaultyServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "cannot start the test server";
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
  }

  ~FaultyServer() {
    stop_ = true;
    acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    close(listener_);
  }

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  bool waitReadable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    while (!stop_) {
      if (::poll(&entry, 1, 50) > 0) return true;
    }
    return false;
  }

  void acceptLoop() {
    while (waitReadable(listener_)) {
      int fd = accept(listener_, nullptr, nullptr);
      if (fd >= 0) connections_.emplace_back([this, fd] { serve(fd); });
    }
  }

  void serve(int fd) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && waitReadable(fd)) {
      ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t start = request.find(' ') + 1;
    std::string path = request.substr(start, request.find(' ', start) - start);

    const std::string big(4096, 'x');
    if (path == "/ok") {
      reply(fd, "200 OK", "Content-Length: 11\r\n", "surah 018\r\n");
    } else if (path == "/missing") {
      reply(fd, "404 Not Found", "Content-Length: 9\r\n", "not found");
    } else if (path == "/broken") {
      reply(fd, "500 Internal Server Error", "Content-Length: 5\r\n", "oops!");
    } else if (path == "/cut") {
      reply(fd, "200 OK", "Content-Length: 1000\r\n", "only the first bytes");
    } else if (path == "/big") {
      reply(fd, "200 OK", "Content-Length: 4096\r\n", big);
    } else if (path == "/big-chunked") {
      // No length up front: the cap must be enforced while the body arrives.
      std::string chunks;
      for (int i = 0; i < 8; ++i) chunks += "200\r\n" + big.substr(0, 512) + "\r\n";
      reply(fd, "200 OK", "Transfer-Encoding: chunked\r\n", chunks + "0\r\n\r\n");
    } else if (path == "/to-file") {
      reply(fd, "302 Found", "Location: file:///etc/passwd\r\nContent-Length: 0\r\n", "");
    } else if (path == "/silent") {
      waitReadable(fd);  // never answers; holds the connection until the client gives up
    }
    close(fd);
  }

  static void reply(int fd, const std::string& status, const std::string& headers, const std::string& body) {
    std::string message = "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + headers + "\r\n" + body;
    send(fd, message.data(), message.size(), MSG_NOSIGNAL);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // touched by the acceptor thread only, joined after it
};

// A port that nothing listens on: bound once for a number, then closed.
int closedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

struct Completion {
  int calls = 0;
  bool onCallingThread = false;
  bool succeed = false;
  long code = 0;
  std::string error;
  std::string body;
};

// Polls like the run loop does until nothing is pending, then a little longer to catch any
// second completion.
void pollUntilIdle(HttpClient& client) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (client.pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (int i = 0; i < 10; ++i) client.poll();
}

void get(HttpClient& client, const std::string& url, std::map<std::string, Completion>& results) {
  HttpRequest* request = HttpRequest::create();
  request->setUrl(url);
  request->setTag(url);
  const std::thread::id caller = std::this_thread::get_id();
  request->setResponseCallback([&results, caller](HttpClient*, HttpResponse* response) {
    Completion& c = results[response->getHttpRequest()->getTag()];
    ++c.calls;
    c.onCallingThread = std::this_thread::get_id() == caller;
    c.succeed = response->isSucceed();
    c.code = response->getResponseCode();
    c.error = response->getErrorBuffer();
    c.body.assign(response->getResponseData().begin(), response->getResponseData().end());
  });
  client.send(request);
}

}  // namespace

TEST(HttpClient, ReportsEveryOutcomeExactlyOnceOnThePollingThread) {
  FaultyServer server;
  HttpClient client;
  client.setTimeoutForConnect(2);
  client.setTimeoutForRead(1);
  client.setMaxBodySize(1024);

  struct Case {
    std::string url;
    bool succeed;
    long code;
    std::string body;
  };
  const std::vector<Case> cases = {
      {server.url("/ok"), true, 200, "surah 018\r\n"},
      {server.url("/missing"), false, 404, "not found"},
      {server.url("/broken"), false, 500, "oops!"},
      {server.url("/cut"), false, 200, ""},
      {server.url("/big"), false, 200, ""},
      {server.url("/big-chunked"), false, 200, ""},
      {server.url("/silent"), false, 0, ""},
      {server.url("/to-file"), false, 302, ""},
      {"http://127.0.0.1:" + std::to_string(closedPort()) + "/refused", false, 0, ""},
      {"file:///etc/passwd", false, 0, ""},
      {"not a url", false, 0, ""},
  };
  std::map<std::string, Completion> results;
  for (const Case& c : cases) get(client, c.url, results);
  EXPECT_TRUE(results.empty()) << "completions come from poll(), never from send()";
  pollUntilIdle(client);
  engine::AutoreleasePool::drain();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const Completion& result = results[c.url];
    EXPECT_EQ(result.calls, 1);
    EXPECT_TRUE(result.onCallingThread);
    EXPECT_EQ(result.succeed, c.succeed);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.body, c.body);
    EXPECT_EQ(result.error.empty(), c.succeed) << result.error;
  }
  EXPECT_EQ(client.pendingCount(), 0u);
}

// The download manager sends its next request from inside a completion handler.
TEST(HttpClient, ACompletionHandlerCanSendTheNextRequest) {
  FaultyServer server;
  HttpClient client;
  std::vector<std::string> bodies;
  HttpRequest* first = HttpRequest::create();
  first->setUrl(server.url("/ok"));
  first->setResponseCallback([&](HttpClient* sender, HttpResponse* response) {
    bodies.emplace_back(response->getResponseData().begin(), response->getResponseData().end());
    HttpRequest* second = HttpRequest::create();
    second->setUrl(server.url("/missing"));
    second->setResponseCallback([&](HttpClient*, HttpResponse* r) { bodies.emplace_back(r->isSucceed() ? "?" : "failed"); });
    sender->send(second);
  });
  client.send(first);
  pollUntilIdle(client);
  engine::AutoreleasePool::drain();
  EXPECT_EQ(bodies, (std::vector<std::string>{"surah 018\r\n", "failed"}));
}
