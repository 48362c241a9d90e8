// Putting written bytes on the disk before the bytes that rely on them are written (an
// entry before the count that covers it, a copy before its name). Every such sync of the
// programs goes through here, so a test can watch when each one happens.
//
//   if (!SyncData(fd)) error = std::strerror(errno);
//   WatchSyncs([&](int fd) { ... look at the file as the sync finds it ... });
#pragma once

#include <functional>

// fdatasync: the bytes (and the length) of fd are on the disk.
bool SyncData(int fd);
// fsync: the bytes and every attribute, before a file is given its name.
bool SyncAll(int fd);

// For tests: called with the descriptor before each sync; an empty watch (the start)
// watches nothing.
void WatchSyncs(std::function<void(int fd)> watch);
