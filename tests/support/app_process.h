#pragma once
// Runs the app's program as a child process, its output (stdout and stderr) into a file, and
// waits for it within a time limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

// Starts a program in the background, its output (stdout and stderr) into a file; -1 when it
// cannot start. `environment` entries ("NAME=value") are added to the test's own.
inline pid_t startProgram(std::vector<std::string> words, const std::string& outputPath,
                          const std::vector<std::string>& environment = {}) {
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = environment;
  for (char** e = environ; *e; ++e) variables.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& v : variables) envp.push_back(v.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << argv[0];
    return -1;
  }
  return pid;
}

// The exit code of a started program, or -1 when it was killed or overran `limit` (then it is
// killed).
inline int waitForProgram(pid_t pid, std::chrono::milliseconds limit) {
  if (pid <= 0) return -1;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "program " << pid << " did not end";
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The exit code, or -1 when the program could not start, was killed or overran `limit`.
inline int runProgram(std::vector<std::string> words, const std::string& outputPath,
                      std::chrono::seconds limit = std::chrono::minutes(8)) {
  return waitForProgram(startProgram(std::move(words), outputPath), limit);
}

}  // namespace testsupport
