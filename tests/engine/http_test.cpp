#include "engine/platform/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "test_http_server.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

namespace {

using testsupport::SocketHttpServer;

// Answers by path, including broken answers.
void answer(const SocketHttpServer& server, int fd, const std::string& path) {
  const std::string big(4096, 'x');
  if (path == "/ok" || path == "/ok-over-own-cap") {
    SocketHttpServer::replyRaw(fd, "200 OK", "Content-Length: 11\r\n", "surah 018\r\n");
  } else if (path == "/missing") {
    SocketHttpServer::replyRaw(fd, "404 Not Found", "Content-Length: 9\r\n", "not found");
  } else if (path == "/broken") {
    SocketHttpServer::replyRaw(fd, "500 Internal Server Error", "Content-Length: 5\r\n", "oops!");
  } else if (path == "/cut") {
    SocketHttpServer::replyRaw(fd, "200 OK", "Content-Length: 1000\r\n", "only the first bytes");
  } else if (path == "/big") {
    SocketHttpServer::replyRaw(fd, "200 OK", "Content-Length: 4096\r\n", big);
  } else if (path == "/big-chunked") {
    // No length up front: the cap must be enforced while the body arrives.
    std::string chunks;
    for (int i = 0; i < 8; ++i) chunks += "200\r\n" + big.substr(0, 512) + "\r\n";
    SocketHttpServer::replyRaw(fd, "200 OK", "Transfer-Encoding: chunked\r\n", chunks + "0\r\n\r\n");
  } else if (path == "/to-file") {
    SocketHttpServer::replyRaw(fd, "302 Found", "Location: file:///etc/passwd\r\nContent-Length: 0\r\n", "");
  } else if (path == "/silent") {
    server.waitReadable(fd);  // never answers; holds the connection until the client gives up
  }
}

// The test server of this file.
class FaultyServer : public SocketHttpServer {
 public:
  FaultyServer() : SocketHttpServer([this](int fd, const std::string& path) { answer(*this, fd, path); }) {
    if (!started()) ADD_FAILURE() << "cannot start the test server";
  }
};

struct Completion {
  int calls = 0;
  bool onCallingThread = false;
  bool succeed = false;
  bool tooLarge = false;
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

void get(HttpClient& client, const std::string& url, std::map<std::string, Completion>& results,
         std::size_t ownCap = 0) {
  HttpRequest* request = HttpRequest::create();
  request->setUrl(url);
  request->setMaxBodySize(ownCap);
  request->setTag(url);
  const std::thread::id caller = std::this_thread::get_id();
  request->setResponseCallback([&results, caller](HttpClient*, HttpResponse* response) {
    Completion& c = results[response->getHttpRequest()->getTag()];
    ++c.calls;
    c.onCallingThread = std::this_thread::get_id() == caller;
    c.succeed = response->isSucceed();
    c.tooLarge = response->isBodyTooLarge();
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
    std::size_t ownCap = 0;
    bool tooLarge = false;
  };
  const std::vector<Case> cases = {
      {server.url("/ok"), true, 200, "surah 018\r\n"},
      {server.url("/ok-over-own-cap"), false, 200, "", 8, true},
      {server.url("/big"), false, 200, "", 1 << 20, true},  // a request's own cap cannot raise the client's
      {server.url("/missing"), false, 404, "not found"},
      {server.url("/broken"), false, 500, "oops!"},
      {server.url("/cut"), false, 200, ""},
      {server.url("/big-chunked"), false, 200, "", 0, true},
      {server.url("/silent"), false, 0, ""},
      {server.url("/to-file"), false, 302, ""},
      {"http://127.0.0.1:" + std::to_string(testsupport::freePort()) + "/refused", false, 0, ""},
      {"file:///etc/passwd", false, 0, ""},
      {"not a url", false, 0, ""},
  };
  std::map<std::string, Completion> results;
  for (const Case& c : cases) get(client, c.url, results, c.ownCap);
  EXPECT_TRUE(results.empty()) << "completions come from poll(), never from send()";
  pollUntilIdle(client);
  engine::AutoreleasePool::drain();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const Completion& result = results[c.url];
    EXPECT_EQ(result.calls, 1);
    EXPECT_TRUE(result.onCallingThread);
    EXPECT_EQ(result.succeed, c.succeed);
    EXPECT_EQ(result.tooLarge, c.tooLarge);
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
    second->setResponseCallback(
        [&](HttpClient*, HttpResponse* r) { bodies.emplace_back(r->isSucceed() ? "?" : "failed"); });
    sender->send(second);
  });
  client.send(first);
  pollUntilIdle(client);
  engine::AutoreleasePool::drain();
  EXPECT_EQ(bodies, (std::vector<std::string>{"surah 018\r\n", "failed"}));
}
