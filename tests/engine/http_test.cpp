#include "engine/platform/http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "temp_dir.h"
#include "test_http_server.h"
#include "write_file.h"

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
  } else if (path == "/half-then-silent") {
    SocketHttpServer::replyRaw(fd, "200 OK", "Content-Length: 1000\r\n", big.substr(0, 512));
    server.waitReadable(fd);
  } else if (path == "/wrong-range") {
    // Whatever is asked for, the first bytes of the file as a 206.
    SocketHttpServer::replyRaw(fd, "206 Partial Content", "Content-Range: bytes 0-9/20\r\nContent-Length: 10\r\n",
                               "0123456789");
  } else if (path == "/redirect-to-ok") {
    SocketHttpServer::replyRaw(fd, "302 Found", "Location: /ok\r\nContent-Length: 0\r\n", "");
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
  bool stalled = false;
  bool insecureRedirect = false;
  bool cancelled = false;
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

HttpRequest* get(HttpClient& client, const std::string& url, std::map<std::string, Completion>& results,
                 std::size_t ownCap = 0, const std::string& bodyFile = "") {
  HttpRequest* request = HttpRequest::create();
  request->setUrl(url);
  request->setMaxBodySize(ownCap);
  request->setBodyFile(bodyFile);
  request->setTag(url);
  const std::thread::id caller = std::this_thread::get_id();
  request->setResponseCallback([&results, caller](HttpClient*, HttpResponse* response) {
    Completion& c = results[response->getHttpRequest()->getTag()];
    ++c.calls;
    c.onCallingThread = std::this_thread::get_id() == caller;
    c.succeed = response->isSucceed();
    c.tooLarge = response->isBodyTooLarge();
    c.stalled = response->isStalled();
    c.insecureRedirect = response->isInsecureRedirect();
    c.cancelled = response->isCancelled();
    c.code = response->getResponseCode();
    c.error = response->getErrorBuffer();
    c.body.assign(response->getResponseData().begin(), response->getResponseData().end());
  });
  client.send(request);
  return request;
}

}  // namespace

TEST(HttpClient, ReportsEveryOutcomeExactlyOnceOnThePollingThread) {
  FaultyServer server;
  HttpClient client;
  client.setTimeoutForConnect(2);
  client.setLowSpeedLimit(1, 1);
  client.setMaxBodySize(1024);

  struct Case {
    std::string url;
    bool succeed;
    long code;
    std::string body;
    std::size_t ownCap = 0;
    bool tooLarge = false;
    bool stalled = false;
  };
  const std::vector<Case> cases = {
      {server.url("/ok"), true, 200, "surah 018\r\n"},
      {server.url("/ok-over-own-cap"), false, 200, "", 8, true},
      {server.url("/big"), false, 200, "", 1 << 20, true},  // a request's own cap cannot raise the client's
      {server.url("/missing"), false, 404, "not found"},
      {server.url("/broken"), false, 500, "oops!"},
      {server.url("/cut"), false, 200, ""},
      {server.url("/big-chunked"), false, 200, "", 0, true},
      {server.url("/silent"), false, 0, "", 0, false, true},
      {server.url("/half-then-silent"), false, 200, "", 0, false, true},
      {server.url("/redirect-to-ok"), true, 200, "surah 018\r\n"},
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
    EXPECT_EQ(result.stalled, c.stalled) << "only a server that sends nothing counts as stalled";
    EXPECT_FALSE(result.insecureRedirect);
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

TEST(HttpClient, EveryRequestNamesTheProgram) {
  testsupport::TestHttpServer server(TempDir().path());
  HttpClient client;
  client.setUserAgent("quran_reader/1.0.0");
  std::map<std::string, Completion> results;
  get(client, server.baseUrl() + "a", results);
  get(client, server.baseUrl() + "b", results);
  pollUntilIdle(client);
  engine::AutoreleasePool::drain();
  ASSERT_EQ(server.requestHeads().size(), 2u);
  for (const std::string& head : server.requestHeads()) {
    EXPECT_EQ(testsupport::headerValue(head, "User-Agent"), "quran_reader/1.0.0") << head;
  }
}

// A body file keeps what arrived; the next request for it asks only for the rest, and whatever the
// server makes of that, the file ends whole or the request fails with the file as it was.
TEST(HttpClient, ABodyFileGoesOnFromWhatArrivedOrStartsAgain) {
  TempDir dir;
  std::string content;
  for (int i = 0; content.size() < 100000; ++i) content += "line " + std::to_string(i) + "\n";
  testsupport::writeFile(dir.file("served/file.mp3"), content);
  testsupport::TestHttpServer server(dir.file("served"));
  const std::string url = server.baseUrl() + "file.mp3", part = dir.file("file.mp3.part");

  struct Case {
    const char* name;
    std::string kept;  // in the body file before the request; "none" for no file
    bool ignoresRanges;
    std::vector<std::string> ranges;  // the Range header of each request the server sees
  };
  const std::vector<Case> cases = {
      {"no file yet", "none", false, {""}},
      {"an empty file", "", false, {""}},
      {"the first bytes", content.substr(0, 30000), false, {"bytes=30000-"}},
      {"all but one byte",
       content.substr(0, content.size() - 1),
       false,
       {"bytes=" + std::to_string(content.size() - 1) + "-"}},
      {"a server without ranges sends it all", content.substr(0, 30000), true, {"bytes=30000-"}},
      {"more than the file: 416, then all of it",
       content + "junk",
       false,
       {"bytes=" + std::to_string(content.size() + 4) + "-", ""}},
      {"a whole file already: 416, then all of it",
       content,
       false,
       {"bytes=" + std::to_string(content.size()) + "-", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(part);
    if (c.kept != "none") testsupport::writeFile(part, c.kept);
    server.setIgnoresRanges(c.ignoresRanges);
    const std::size_t before = server.requestHeads().size();
    HttpClient client;
    std::map<std::string, Completion> results;
    get(client, url, results, 0, part);
    pollUntilIdle(client);
    engine::AutoreleasePool::drain();

    EXPECT_EQ(results[url].calls, 1);
    EXPECT_TRUE(results[url].succeed) << results[url].error;
    EXPECT_TRUE(results[url].body.empty()) << "the body is in the file, not in memory";
    EXPECT_EQ(testsupport::readWholeFile(part), content);
    const std::vector<std::string> heads = server.requestHeads();
    std::vector<std::string> ranges;
    for (std::size_t i = before; i < heads.size(); ++i) ranges.push_back(testsupport::headerValue(heads[i], "Range"));
    EXPECT_EQ(ranges, c.ranges);
  }
}

TEST(HttpClient, ABodyFileCutOffKeepsWhatArrivedAndAnErrorAnswerLeavesItAlone) {
  TempDir dir;
  const std::string content(200000, 'm');
  testsupport::writeFile(dir.file("served/file.mp3"), content);
  testsupport::TestHttpServer server(dir.file("served"));
  const std::string url = server.baseUrl() + "file.mp3", part = dir.file("file.mp3.part");
  HttpClient client;
  std::map<std::string, Completion> results;

  // Cut off halfway, twice: each try keeps what arrived and the next goes on from there.
  server.setFault(testsupport::TestHttpServer::Fault::CutHalfway, 2);
  for (const std::size_t kept : {content.size() / 2, content.size() * 3 / 4}) {
    results.clear();
    get(client, url, results, 0, part);
    pollUntilIdle(client);
    EXPECT_FALSE(results[url].succeed);
    EXPECT_EQ(std::filesystem::file_size(part), kept);
  }
  results.clear();
  get(client, url, results, 0, part);
  pollUntilIdle(client);
  EXPECT_TRUE(results[url].succeed) << results[url].error;
  EXPECT_EQ(testsupport::readWholeFile(part), content);
  const std::vector<std::string> heads = server.requestHeads();
  ASSERT_EQ(heads.size(), 3u);
  EXPECT_EQ(testsupport::headerValue(heads[1], "Range"), "bytes=100000-");
  EXPECT_EQ(testsupport::headerValue(heads[2], "Range"), "bytes=150000-");

  // Error answers keep their body in memory; the file stays as it was.
  const std::string kept = content.substr(0, 1000);
  for (auto fault : {testsupport::TestHttpServer::Fault::NotFound, testsupport::TestHttpServer::Fault::ServerError}) {
    testsupport::writeFile(part, kept);
    server.setFault(fault, 1);
    results.clear();
    get(client, url, results, 0, part);
    pollUntilIdle(client);
    EXPECT_FALSE(results[url].succeed);
    EXPECT_NE(results[url].body.find("Nothing here"), std::string::npos);
    EXPECT_EQ(testsupport::readWholeFile(part), kept);
  }

  // The cap counts the whole file, what was kept included.
  results.clear();
  get(client, url, results, content.size() - 1, part);
  pollUntilIdle(client);
  EXPECT_TRUE(results[url].tooLarge);
  engine::AutoreleasePool::drain();
}

TEST(HttpClient, ARangeOtherThanTheRestStartsTheFileAgain) {
  FaultyServer server;
  TempDir dir;
  const std::string part = dir.file("wrong.part");
  testsupport::writeFile(part, "01234");
  HttpClient client;
  std::map<std::string, Completion> results;
  get(client, server.url("/wrong-range"), results, 0, part);
  pollUntilIdle(client);
  engine::AutoreleasePool::drain();
  // Asked again without a range, the server still answers with a part of the file: that fails,
  // and the file holds nothing that could pass for the file's start.
  EXPECT_FALSE(results[server.url("/wrong-range")].succeed);
  EXPECT_FALSE(std::filesystem::exists(part));
}

TEST(HttpClient, ACancelledRequestCompletesOnceAtTheNextPollAndKeepsWhatArrived) {
  FaultyServer server;
  TempDir dir;
  HttpClient client;
  std::map<std::string, Completion> results;
  const std::string url = server.url("/half-then-silent"), part = dir.file("half.part");
  HttpRequest* request = get(client, url, results, 0, part);
  for (int i = 0; i < 100; ++i) {  // half a second for the first half to arrive
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  client.cancel(request);
  EXPECT_TRUE(results.empty()) << "completions come from poll()";
  client.cancel(request);  // no longer under way: nothing happens
  pollUntilIdle(client);
  engine::AutoreleasePool::drain();
  EXPECT_EQ(results[url].calls, 1);
  EXPECT_TRUE(results[url].cancelled);
  EXPECT_FALSE(results[url].succeed);
  EXPECT_EQ(testsupport::readWholeFile(part), std::string(512, 'x'));
}

namespace {

// An https server on 127.0.0.1 (python3's ssl module, a certificate made by openssl for the
// test): "/down" redirects to `target`, anything else answers "secure".
class HttpsServer {
 public:
  HttpsServer(const TempDir& dir, const std::string& target) : port_(testsupport::freePort()) {
    certificate_ = dir.file("cert.pem");
    const std::string key = dir.file("key.pem"), script = dir.file("https.py");
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key + "' -out '" + certificate_ + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return;
    std::ofstream(script) << "import http.server, ssl, sys\n"
                             "class H(http.server.BaseHTTPRequestHandler):\n"
                             "    def do_GET(self):\n"
                             "        down = self.path == '/down'\n"
                             "        self.send_response(302 if down else 200)\n"
                             "        if down: self.send_header('Location', sys.argv[2])\n"
                             "        self.send_header('Content-Length', '0' if down else '6')\n"
                             "        self.end_headers()\n"
                             "        if not down: self.wfile.write(b'secure')\n"
                             "    def log_message(self, *args): pass\n"
                             "server = http.server.HTTPServer(('127.0.0.1', int(sys.argv[1])), H)\n"
                             "context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)\n"
                             "context.load_cert_chain(sys.argv[3], sys.argv[4])\n"
                             "server.socket = context.wrap_socket(server.socket, server_side=True)\n"
                             "server.serve_forever()\n";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execlp("python3", "python3", script.c_str(), std::to_string(port_).c_str(), target.c_str(),
               certificate_.c_str(), key.c_str(), nullptr);
      ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!testsupport::isListening(port_) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~HttpsServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  bool started() const { return pid_ > 0 && testsupport::isListening(port_); }
  std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
  const std::string& certificate() const { return certificate_; }

 private:
  int port_;
  pid_t pid_ = -1;
  std::string certificate_;
};

}  // namespace

TEST(HttpClient, ARedirectFromHttpsToHttpIsRefused) {
  FaultyServer plain;
  TempDir dir;
  HttpsServer secure(dir, plain.url("/ok"));
  ASSERT_TRUE(secure.started()) << "python3 and openssl make the test's https server";
  HttpClient client;
  client.setCaFile(secure.certificate());
  std::map<std::string, Completion> results;
  get(client, secure.url("/file"), results);
  get(client, secure.url("/down"), results);
  get(client, plain.url("/redirect-to-ok"), results);
  pollUntilIdle(client);
  engine::AutoreleasePool::drain();

  EXPECT_TRUE(results[secure.url("/file")].succeed) << results[secure.url("/file")].error;
  EXPECT_EQ(results[secure.url("/file")].body, "secure");
  const Completion& down = results[secure.url("/down")];
  EXPECT_FALSE(down.succeed);
  EXPECT_TRUE(down.insecureRedirect) << down.error;
  EXPECT_NE(down.error.find(plain.url("/ok")), std::string::npos) << down.error;
  EXPECT_TRUE(results[plain.url("/redirect-to-ok")].succeed) << "other redirects are followed";
}
