#pragma once
// HTTP servers on 127.0.0.1 for tests, started and stopped by the test itself:
//   SocketHttpServer   hands every request to a handler of the test, on a thread of its own;
//   TestHttpServer     serves the files of a folder, with or without ranges, at a chosen rate,
//                      or misbehaves in one chosen way (error statuses, cut-off bodies, wrong
//                      content, silence);
//   PythonFileServer   python3's own static file server over a folder, in a child process.
// Header-only so that any test folder can use it without a library of its own.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

// A free TCP port on 127.0.0.1 at the time of the call.
inline int freePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

// Whether something accepts connections on 127.0.0.1:port.
inline bool isListening(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

// The value of a header in a request's head ("" when absent); the name is matched without case.
inline std::string headerValue(const std::string& head, const std::string& name) {
  std::istringstream lines(head);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t colon = line.find(':');
    if (colon != name.size() || strncasecmp(line.c_str(), name.c_str(), colon) != 0) continue;
    const std::size_t value = line.find_first_not_of(' ', colon + 1);
    return value == std::string::npos ? "" : line.substr(value);
  }
  return "";
}

inline std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SocketHttpServer {
 public:
  // Called on the connection's own thread with the request's path; it answers on `fd`, which is
  // closed afterwards.
  using Handler = std::function<void(int fd, const std::string& path)>;
  // The same with the request's method ("GET", "HEAD").
  using MethodHandler = std::function<void(int fd, const std::string& method, const std::string& path)>;
  // The same with the request's head too: its request line and header lines.
  using HeadHandler =
      std::function<void(int fd, const std::string& method, const std::string& path, const std::string& head)>;

  explicit SocketHttpServer(Handler handler)
      : SocketHttpServer(
            MethodHandler([handler = std::move(handler)](int fd, const std::string&, const std::string& path) {
              handler(fd, path);
            })) {}
  explicit SocketHttpServer(MethodHandler handler)
      : SocketHttpServer(
            HeadHandler([handler = std::move(handler)](int fd, const std::string& method, const std::string& path,
                                                       const std::string&) { handler(fd, method, path); })) {}
  explicit SocketHttpServer(HeadHandler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(listener_, 16) == 0 &&
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      port_ = ntohs(address.sin_port);
    }
    acceptor_ = std::thread([this] { acceptLoop(); });
  }

  ~SocketHttpServer() {
    stop_ = true;
    acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    ::close(listener_);
  }

  SocketHttpServer(const SocketHttpServer&) = delete;
  SocketHttpServer& operator=(const SocketHttpServer&) = delete;

  bool started() const { return port_ != 0; }
  bool stopping() const { return stop_; }
  int port() const { return port_; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Waits until `fd` can be read; false once the server is stopping. A handler that never
  // answers holds its connection with it until the client gives up.
  bool waitReadable(int fd) const {
    pollfd entry{fd, POLLIN, 0};
    while (!stop_) {
      if (::poll(&entry, 1, 50) > 0) return true;
    }
    return false;
  }

  // A whole answer with Content-Length; `reply` adds a plain-text content type.
  static void reply(int fd, const std::string& status, const std::string& body) {
    replyRaw(fd, status,
             "Content-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) + "\r\n",
             body);
  }
  static void replyRaw(int fd, const std::string& status, const std::string& headers, const std::string& body) {
    sendAll(fd, "HTTP/1.1 " + status + "\r\nConnection: close\r\n" + headers + "\r\n" + body);
  }
  static void sendAll(int fd, const std::string& message) {
    std::size_t sent = 0;
    while (sent < message.size()) {
      ssize_t n = ::send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

 private:
  void acceptLoop() {
    while (waitReadable(listener_)) {
      int fd = ::accept(listener_, nullptr, nullptr);
      if (fd >= 0) connections_.emplace_back([this, fd] { serve(fd); });
    }
  }

  void serve(int fd) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && waitReadable(fd)) {
      ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    // A client that hung up before its request was whole (a transfer cancelled as it started)
    // asked for nothing.
    if (request.find("\r\n\r\n") == std::string::npos) {
      ::close(fd);
      return;
    }
    const std::size_t start = request.find(' ') + 1;
    const std::string method = start == 0 ? "" : request.substr(0, start - 1);
    const std::string path = start == 0 ? "" : request.substr(start, request.find(' ', start) - start);
    handler_(fd, method, path, request.substr(0, request.find("\r\n\r\n")));
    ::close(fd);
  }

  HeadHandler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // touched by the acceptor thread only, joined after it
};

class TestHttpServer {
 public:
  enum class Fault {
    None,         // serve the folder's files (404 for a missing one)
    NotFound,     // 404 with a small HTML page
    ServerError,  // 500 with a small HTML page
    CutOffBody,   // 200 announcing more bytes than it sends, then closing
    CutHalfway,   // the file's answer announced whole, closed after half of what it would send
    HtmlPage,     // 200 with a long HTML page (more lines than any surah) instead of the file
    FewLines,     // 200 with valid text of only a few lines
    InvalidUtf8,  // 200 with many lines of bytes that are not UTF-8
    NoAnswer,     // reads the request and never answers
  };

  // Serves the files under `root` (a folder path) until destroyed.
  explicit TestHttpServer(std::string root) : root_(std::move(root)) {}

  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  bool started() const { return server_.started(); }
  int port() const { return server_.port(); }
  std::string baseUrl() const { return server_.baseUrl(); }
  // The fault applies to every request from now on, or to the next `requests` ones only, after
  // which the server recovers and serves its files again.
  void setFault(Fault fault, int requests = -1) {
    std::lock_guard<std::mutex> lock(mutex_);
    fault_ = fault;
    faultsLeft_ = requests;
  }

  // A range request ("Range: bytes=N-") gets 206 and the rest of the file, unless ranges are
  // ignored: then the whole file with 200, as from a server without range support.
  void setIgnoresRanges(bool ignore) { ignoresRanges_ = ignore; }
  // Files go out at most this fast on each connection and, all together, on the link (bytes a
  // second; 0 for no limit), in small pieces at a steady pace.
  void setRates(double connectionBytesPerSecond, double linkBytesPerSecond = 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    connectionRate_ = connectionBytesPerSecond;
    linkRate_ = linkBytesPerSecond;
  }

  // The paths of the requests received so far, in order; HEAD requests apart.
  std::vector<std::string> requestedPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_;
  }
  std::vector<std::string> headRequestedPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return headPaths_;
  }
  // The heads (request line and headers) of the requests that requestedPaths() lists, in its order.
  std::vector<std::string> requestHeads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return heads_;
  }

 private:
  using Clock = std::chrono::steady_clock;

  void serve(int fd, const std::string& method, const std::string& path, const std::string& requestHead) {
    Fault fault;
    const bool head = method == "HEAD";
    {
      std::lock_guard<std::mutex> lock(mutex_);
      (head ? headPaths_ : paths_).push_back(path);
      if (!head) heads_.push_back(requestHead);
      if (faultsLeft_ == 0) fault_ = Fault::None;
      if (faultsLeft_ > 0) --faultsLeft_;
      fault = fault_;
    }

    // A HEAD request gets the headers a GET would, without the body.
    auto reply = [fd, head](const std::string& status, const std::string& body) {
      SocketHttpServer::replyRaw(
          fd, status,
          "Content-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) + "\r\n",
          head ? "" : body);
    };
    const std::string page = "<html><head><title>Oops</title></head>\n<body>Nothing here</body></html>\n";
    switch (fault) {
      case Fault::None: serveFile(reply, fd, head, path, requestHead, false); break;
      case Fault::CutHalfway: serveFile(reply, fd, head, path, requestHead, true); break;
      case Fault::NotFound: reply("404 Not Found", page); break;
      case Fault::ServerError: reply("500 Internal Server Error", page); break;
      case Fault::HtmlPage: {
        std::string portal = "<!DOCTYPE html>\n<html><body>\n";
        for (int i = 0; i < 300; ++i) portal += "<p>Please sign in to use this network.</p>\n";
        reply("200 OK", portal + "</body></html>\n");
        break;
      }
      case Fault::FewLines: reply("200 OK", "first line\nsecond line\nthird line\n"); break;
      case Fault::InvalidUtf8: {
        std::string body;
        for (int i = 0; i < 300; ++i) body += "line \xff\xfe\n";
        reply("200 OK", body);
        break;
      }
      case Fault::CutOffBody:
        SocketHttpServer::replyRaw(fd, "200 OK", "Content-Length: 100000\r\n", std::string(2000, 'a') + "\n");
        break;
      case Fault::NoAnswer: server_.waitReadable(fd); break;  // until the client gives up
    }
  }

  template <typename Reply>
  void serveFile(const Reply& reply, int fd, bool head, const std::string& path, const std::string& requestHead,
                 bool cutHalfway) {
    if (path.empty() || path[0] != '/' || path.find("..") != std::string::npos) {
      reply("400 Bad Request", "bad path\n");
      return;
    }
    const std::string full = root_ + path;
    if (!std::filesystem::is_regular_file(full)) {
      reply("404 Not Found", "not found\n");
      return;
    }
    const std::string file = readWholeFile(full);
    std::size_t from = 0;
    const std::string range = headerValue(requestHead, "Range");
    if (!head && !ignoresRanges_ && std::sscanf(range.c_str(), "bytes=%zu-", &from) == 1) {
      if (from >= file.size()) {
        SocketHttpServer::replyRaw(
            fd, "416 Range Not Satisfiable",
            "Content-Range: bytes */" + std::to_string(file.size()) + "\r\nContent-Length: 0\r\n", "");
        return;
      }
      SocketHttpServer::sendAll(fd, "HTTP/1.1 206 Partial Content\r\nConnection: close\r\nContent-Range: bytes " +
                                        std::to_string(from) + "-" + std::to_string(file.size() - 1) + "/" +
                                        std::to_string(file.size()) +
                                        "\r\nContent-Length: " + std::to_string(file.size() - from) + "\r\n\r\n");
    } else {
      from = 0;
      SocketHttpServer::sendAll(
          fd, "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + std::to_string(file.size()) + "\r\n\r\n");
      if (head) return;
    }
    const std::size_t end = cutHalfway ? from + (file.size() - from) / 2 : file.size();
    sendPaced(fd, file.substr(from, end - from));
  }

  // Sends in pieces of 4 KB, each when the connection's and the link's rates allow it.
  void sendPaced(int fd, const std::string& body) {
    Clock::time_point connectionFree = Clock::now();
    for (std::size_t sent = 0; sent < body.size() && !server_.stopping();) {
      const std::size_t piece = std::min<std::size_t>(4096, body.size() - sent);
      Clock::time_point at;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        at = std::max({Clock::now(), connectionFree, linkFree_});
        if (connectionRate_ > 0) connectionFree = at + secondsFor(piece, connectionRate_);
        if (linkRate_ > 0) linkFree_ = at + secondsFor(piece, linkRate_);
      }
      std::this_thread::sleep_until(at);
      const ssize_t n = ::send(fd, body.data() + sent, piece, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }
  static Clock::duration secondsFor(std::size_t bytes, double rate) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bytes / rate));
  }

  std::string root_;
  mutable std::mutex mutex_;  // guards the fault and the request log
  Fault fault_ = Fault::None;
  int faultsLeft_ = -1;
  std::vector<std::string> paths_, headPaths_, heads_;
  std::atomic<bool> ignoresRanges_{false};
  double connectionRate_ = 0, linkRate_ = 0;
  Clock::time_point linkFree_{};
  // Last, so that it starts after the fields above and its threads end before they go.
  SocketHttpServer server_{
      SocketHttpServer::HeadHandler([this](int fd, const std::string& method, const std::string& path,
                                           const std::string& head) { serve(fd, method, path, head); })};
};

// `python3 -m http.server` over a folder, on a free port of 127.0.0.1, stopped when destroyed.
class PythonFileServer {
 public:
  explicit PythonFileServer(const std::string& root) : port_(freePort()) {
    const std::string port = std::to_string(port_);
    std::vector<std::string> words = {"python3", "-m", "http.server", port, "--bind", "127.0.0.1", "--directory", root};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Its request log would only clutter the test output.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "python3", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (pid_ > 0 && !isListening(port_) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  ~PythonFileServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }

  PythonFileServer(const PythonFileServer&) = delete;
  PythonFileServer& operator=(const PythonFileServer&) = delete;

  bool started() const { return pid_ > 0 && isListening(port_); }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace testsupport
