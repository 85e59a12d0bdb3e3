#pragma once
// HTTP servers on 127.0.0.1 for tests, started and stopped by the test itself:
//   SocketHttpServer   hands every request to a handler of the test, on a thread of its own;
//   TestHttpServer     serves the files of a folder, or misbehaves in one chosen way (error
//                      statuses, cut-off bodies, wrong content, silence);
//   PythonFileServer   python3's own static file server over a folder, in a child process.
// Header-only so that any test folder can use it without a library of its own.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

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

  explicit SocketHttpServer(Handler handler)
      : SocketHttpServer(
            MethodHandler([handler = std::move(handler)](int fd, const std::string&, const std::string& path) {
              handler(fd, path);
            })) {}
  explicit SocketHttpServer(MethodHandler handler) : handler_(std::move(handler)) {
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
    const std::size_t start = request.find(' ') + 1;
    const std::string method = start == 0 ? "" : request.substr(0, start - 1);
    const std::string path = start == 0 ? "" : request.substr(start, request.find(' ', start) - start);
    handler_(fd, method, path);
    ::close(fd);
  }

  MethodHandler handler_;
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

  // The paths of the requests received so far, in order; HEAD requests apart.
  std::vector<std::string> requestedPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return paths_;
  }
  std::vector<std::string> headRequestedPaths() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return headPaths_;
  }

 private:
  void serve(int fd, const std::string& method, const std::string& path) {
    Fault fault;
    const bool head = method == "HEAD";
    {
      std::lock_guard<std::mutex> lock(mutex_);
      (head ? headPaths_ : paths_).push_back(path);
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
      case Fault::None: serveFile(reply, path); break;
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
  void serveFile(const Reply& reply, const std::string& path) {
    if (path.empty() || path[0] != '/' || path.find("..") != std::string::npos) {
      reply("400 Bad Request", "bad path\n");
      return;
    }
    const std::string full = root_ + path;
    if (!std::filesystem::is_regular_file(full)) {
      reply("404 Not Found", "not found\n");
      return;
    }
    reply("200 OK", readWholeFile(full));
  }

  std::string root_;
  mutable std::mutex mutex_;  // guards the fault and the request log
  Fault fault_ = Fault::None;
  int faultsLeft_ = -1;
  std::vector<std::string> paths_, headPaths_;
  // Last, so that it starts after the fields above and its threads end before they go.
  SocketHttpServer server_{SocketHttpServer::MethodHandler(
      [this](int fd, const std::string& method, const std::string& path) { serve(fd, method, path); })};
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
