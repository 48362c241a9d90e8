/*
 * Creates a temporary beside the target, then flushes, closes and renames it on commit. fd_ and
 * temporary_ hold what the destructor still has to undo, so each is cleared once settled.
 */
#include "shell/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

TReplacingFile::TReplacingFile(std::string path) : path_(std::move(path)), temporary_(path_ + ".XXXXXX") {
  struct stat st {};
  // Refused now, since the rename would fail only after all the writing.
  if (stat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    Fail(EISDIR);
    temporary_.clear();
    return;
  }
  fd_ = mkostemp(temporary_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    Fail(errno);
    temporary_.clear();
    return;
  }
  // The mask can be read only by setting one, so it is put straight back.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_, 0666 & ~mask);  // as an ordinary new file, not mkstemp's private mode
}

TReplacingFile::~TReplacingFile() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

bool TReplacingFile::Fail(int error) {
  error_ = path_ + ": " + std::strerror(error);
  return false;
}

bool TReplacingFile::Commit() {
  if (fd_ < 0) return false;
  const int fd = fd_;
  // Cleared first, so the destructor cannot close the descriptor again.
  fd_ = -1;
  if (fsync(fd) != 0) {
    const int error = errno;
    close(fd);
    return Fail(error);
  }
  if (close(fd) != 0) return Fail(errno);
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) return Fail(errno);
  temporary_.clear();
  return true;
}
