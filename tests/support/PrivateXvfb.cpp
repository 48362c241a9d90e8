#include "tests/support/PrivateXvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

// How long a server that neither names its display nor ends may take: a bound for a
// server that hangs, not a wait that a passing run reaches.
constexpr int StartLimitMs = 60000;

}  // namespace

PrivateXvfb::PrivateXvfb(const std::string& screen) {
  int pipe[2];
  if (pipe2(pipe, O_CLOEXEC) != 0) {
    why_ = std::string("no pipe for Xvfb's display number: ") + std::strerror(errno);
    return;
  }
  // Above 3, so that the move to 3 below is a real copy (which drops close-on-exec).
  const int high = fcntl(pipe[1], F_DUPFD_CLOEXEC, 10);
  close(pipe[1]);
  pipe[1] = high;
  if (high < 0) {
    why_ = std::string("no descriptor for Xvfb's display number: ") + std::strerror(errno);
    close(pipe[0]);
    return;
  }
  // The server writes its display number to descriptor 3; its own output goes nowhere,
  // since a failure to start is told by the missing number and its exit status.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], 3);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe[1]);
  if (spawned != 0) {
    pid_ = -1;
    why_ = spawned == ENOENT ? "Xvfb is not installed" : std::string("Xvfb did not start: ") + std::strerror(spawned);
    close(pipe[0]);
    return;
  }
  // The number comes as one line once the server accepts connections; end of file
  // before it means the server ended.
  std::string number;
  for (;;) {
    pollfd p{pipe[0], POLLIN, 0};
    const int ready = poll(&p, 1, StartLimitMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char c;
    const ssize_t got = read(pipe[0], &c, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || c == '\n') break;
    number += c;
  }
  close(pipe[0]);
  if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos) {
    name_ = ":" + number;
    return;
  }
  why_ = "Xvfb started but named no display";
  kill(pid_, SIGTERM);
  int status = 0;
  if (waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status))
    why_ += " (it ended with status " + std::to_string(WEXITSTATUS(status)) + ")";
  pid_ = -1;
}

PrivateXvfb::~PrivateXvfb() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
}
