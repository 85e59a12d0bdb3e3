#pragma once
// A virtual X server (Xvfb) for tests of the app in a real window, on a display number it picks
// itself so that parallel runs do not clash; optionally with a window manager, for maximised and
// full-screen windows.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app_process.h"

class XServer {
 public:
  ~XServer() {
    for (pid_t pid : {windowManager_, pid_}) {
      if (pid > 0) {
        ::kill(pid, SIGTERM);
        testsupport::waitForProgram(pid, std::chrono::seconds(10));
      }
    }
  }

  // False (with the reason) when Xvfb cannot start. `screen` is "WIDTHxHEIGHTxDEPTH".
  bool start(std::string& why, const std::string& screen = "1300x2100x24") {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return (why = "no pipe"), false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words = {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const bool spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (!spawned) {
      pid_ = -1;
      ::close(fds[0]);
      return (why = "Xvfb is not installed"), false;
    }
    // Xvfb writes the display number once it accepts clients.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&ready, 1, 15000) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return (why = "Xvfb did not start"), false;
    display = ":" + number;
    return true;
  }

  // Starts a window manager (openbox) on the display; false when there is none to start.
  bool startWindowManager() {
    if (std::system("command -v openbox >/dev/null 2>&1") != 0) return false;
    windowManager_ = testsupport::startProgram({"openbox"}, "/dev/null", {"DISPLAY=" + display});
    if (windowManager_ <= 0) return false;
    // It has taken the screen once it names itself on the root window.
    for (int attempt = 0; attempt < 100; ++attempt) {
      if (run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos) return true;
      ::usleep(100000);
    }
    return false;
  }

  // Runs a command on the display, bounded in time; its standard output.
  std::string run(const std::string& command) const {
    const std::string line = "DISPLAY=" + display + " timeout 20 " + command + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = ::popen(line.c_str(), "r")) {
      char buffer[256];
      while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
      ::pclose(pipe);
    }
    return out;
  }

  std::string display;

 private:
  pid_t pid_ = -1;
  pid_t windowManager_ = -1;
};
