#include "platform/win/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace {

constexpr int Caught[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> pending{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

struct Saved {
  struct sigaction action;
  bool held = false;
};
Saved saved[std::size(Caught)];

// The self-pipe, made once and kept for the life of the process.
int wakePipe[2] = {-1, -1};

void MakeWakePipe() {
  if (wakePipe[0] >= 0) return;
  if (pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
}

void DrainWakePipe() {
  char buf[64];
  if (wakePipe[0] >= 0)
    while (read(wakePipe[0], buf, sizeof buf) > 0) {
    }
}

void Note(int signal) {
  const int savedErrno = errno;
  pending.store(signal);
  if (wakePipe[1] >= 0) {
    const char byte = 1;
    (void)!write(wakePipe[1], &byte, 1);  // a full pipe is awake already
  }
  errno = savedErrno;
}

}  // namespace

void CatchTerminationSignals() {
  MakeWakePipe();
  pending.store(0);
  DrainWakePipe();
  struct sigaction a = {};
  a.sa_handler = Note;
  sigemptyset(&a.sa_mask);
  a.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(Caught); ++i) {
    if (saved[i].held) continue;
    struct sigaction before = {};
    if (sigaction(Caught[i], nullptr, &before) != 0) continue;
    // A signal the program was started with ignored (nohup's SIGHUP, a background job's
    // SIGINT) stays ignored: whoever started us asked for that.
    if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN) continue;
    saved[i].held = sigaction(Caught[i], &a, &saved[i].action) == 0;
  }
}

void ReleaseTerminationSignals() {
  for (std::size_t i = 0; i < std::size(Caught); ++i) {
    if (!saved[i].held) continue;
    sigaction(Caught[i], &saved[i].action, nullptr);
    saved[i].held = false;
  }
}

int TerminationWakeFd() { return wakePipe[0]; }

int TakeTerminationSignal() {
  DrainWakePipe();
  int signal = pending.exchange(0);
  if (signal) ReleaseTerminationSignals();
  return signal;
}
