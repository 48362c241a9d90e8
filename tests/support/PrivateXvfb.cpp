#include "tests/support/PrivateXvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// How long a server that neither names its display nor ends may take: a bound for a
// server that hangs, not a wait that a passing run reaches.
constexpr int StartLimitMs = 60000;

// The full name of Xvfb on the PATH, or empty.
std::string FindXvfb() {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (std::size_t at = 0; at <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', at), folders.size());
    const std::string folder = folders.substr(at, end - at);
    const std::string file = (folder.empty() ? std::string(".") : folder) + "/Xvfb";
    if (access(file.c_str(), X_OK) == 0) return file;
    at = end + 1;
  }
  return {};
}

}  // namespace

PrivateXvfb::PrivateXvfb(const std::string& screen) {
  const std::string program = FindXvfb();
  if (program.empty()) {
    why_ = "Xvfb is not installed";
    return;
  }
  installed_ = true;
  // A server can lose the race for a display number (another kind of server took the
  // number's lock file after this one bound its socket) and end: it is started again.
  for (int attempt = 0; attempt < 5 && !Running(); ++attempt) Start(program, screen);
}

void PrivateXvfb::Start(const std::string& program, const std::string& screen) {
  int pipe[2];
  if (pipe2(pipe, O_CLOEXEC) != 0) {
    why_ = std::string("no pipe for Xvfb's display number: ") + std::strerror(errno);
    return;
  }
  std::vector<std::string> args = {program, "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // The server ends with the test program, even one killed by a time limit. It writes
    // its display number to descriptor 3; its own output goes nowhere, since a failure to
    // start shows as the missing number and its exit status.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(126);
    const int null = open("/dev/null", O_RDWR);
    if (null < 0 || dup2(null, 0) < 0 || dup2(null, 1) < 0 || dup2(null, 2) < 0 || dup2(pipe[1], 3) < 0) _exit(126);
    if (pipe[1] == 3) fcntl(3, F_SETFD, 0);  // dup2 onto itself keeps close-on-exec
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipe[1]);
  if (pid_ < 0) {
    why_ = std::string("Xvfb did not start: ") + std::strerror(errno);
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
  why_ = program + " started but named no display";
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
