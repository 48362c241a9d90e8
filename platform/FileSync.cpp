/*
 * Runs the shared watch before the system call, whose failure comes back as false with errno set.
 */
#include "platform/FileSync.h"

#include <unistd.h>

namespace {

// Built on first use, so static initialisers elsewhere can call it.
std::function<void(int)>& Watch() {
  static std::function<void(int)> watch;
  return watch;
}

}  // namespace

bool SyncData(int fd) {
  if (Watch()) Watch()(fd);
  return fdatasync(fd) == 0;
}

bool SyncAll(int fd) {
  if (Watch()) Watch()(fd);
  return fsync(fd) == 0;
}

void WatchSyncs(std::function<void(int fd)> watch) { Watch() = std::move(watch); }
