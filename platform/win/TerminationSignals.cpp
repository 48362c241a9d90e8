#include "platform/win/TerminationSignals.h"

#include <atomic>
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

void Note(int signal) { pending.store(signal); }

}  // namespace

void CatchTerminationSignals() {
  pending.store(0);
  struct sigaction a = {};
  a.sa_handler = Note;
  sigemptyset(&a.sa_mask);
  a.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(Caught); ++i) {
    if (saved[i].held) continue;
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

int TakeTerminationSignal() {
  int signal = pending.exchange(0);
  if (signal) ReleaseTerminationSignals();
  return signal;
}
