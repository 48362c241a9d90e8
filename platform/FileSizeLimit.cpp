/*
 * Compares against the soft limit, read afresh on each call; a limit that cannot be read counts as
 * none.
 */
#include "platform/FileSizeLimit.h"

#include <csignal>

#include <sys/resource.h>

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

bool FitsFileSizeLimit(std::uint64_t end) {
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
  return end <= static_cast<std::uint64_t>(limit.rlim_cur);
}
