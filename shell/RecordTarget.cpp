#include "shell/RecordTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/TerminalText.h"

namespace {

constexpr int MaxLinks = 40;  // as many as the kernel follows in one name

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows path while it names a symbolic link, to what the last link points at. Fills st
// and exists (false: nothing there by that name yet); false with errno on a failure or a
// loop.
bool FollowLinks(std::string& path, struct stat& st, bool& exists) {
  for (int hop = 0; hop <= MaxLinks; ++hop) {
    if (lstat(path.c_str(), &st) != 0) {
      exists = false;
      return errno == ENOENT;
    }
    exists = true;
    if (!S_ISLNK(st.st_mode)) return true;
    std::string link(4096, '\0');
    const ssize_t n = readlink(path.c_str(), link.data(), link.size());
    if (n < 0) return false;
    link.resize(static_cast<std::size_t>(n));
    path = link[0] == '/' ? link : FolderOf(path) + "/" + link;
  }
  errno = ELOOP;
  return false;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

TRecordTarget::TRecordTarget(std::string path)
    : path_(std::move(path)), shown_(path_ == "-" ? "standard output" : PrintableText(path_)) {
  Open();
}

TRecordTarget::~TRecordTarget() {
  if (fd_ >= 0 && ownsFd_) close(fd_);
}

bool TRecordTarget::Fail(int error) { return Fail(std::strerror(error)); }

bool TRecordTarget::Fail(const std::string& why) {
  error_ = "cannot write " + shown_ + ": " + why;
  return false;
}

void TRecordTarget::Open() {
  if (path_ == "-") {
    if (isatty(STDOUT_FILENO) == 1) {
      Fail("it is a terminal (send it to a file or a pipe)");
      return;
    }
    if (fcntl(STDOUT_FILENO, F_GETFL) < 0) {
      Fail(errno);  // closed
      return;
    }
    fd_ = STDOUT_FILENO;
    streamed_ = true;
    ownsFd_ = false;
    return;
  }
  target_ = path_;
  struct stat st {};
  bool exists = false;
  if (!FollowLinks(target_, st, exists)) {
    Fail(errno);
    return;
  }
  if (!exists) {
    OpenTemporary(NewFileMode());
    return;
  }
  if (S_ISDIR(st.st_mode)) {
    Fail(EISDIR);
    return;
  }
  if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
    // A reader at the other end, or a device: the bytes go there as they are made.
    fd_ = open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
      Fail(errno);
    } else if (isatty(fd_) == 1) {
      close(fd_);
      fd_ = -1;
      Fail("it is a terminal (send it to a file or a pipe)");
    }
    streamed_ = true;
    return;
  }
  if (!S_ISREG(st.st_mode)) {
    Fail("not a regular file, a FIFO or a character device");
    return;
  }
  // The new file takes the old one's place only where the old one could be written: the
  // rename needs the folder's permission alone, and would pass over a read-only file
  // (even for root, who may write anything: no write bit at all means "leave it").
  const int probe = (st.st_mode & 0222) != 0 ? open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK)
                                             : (errno = EACCES, -1);
  if (probe < 0) {
    Fail(errno);
    return;
  }
  close(probe);
  OpenTemporary(st.st_mode & 0777);
}

bool TRecordTarget::OpenTemporary(unsigned mode) {
  // Unnamed until it is complete where the file system allows it (TUnnamedFile).
  file_ = std::make_unique<TUnnamedFile>(target_, 0600);
  if (file_->Fd() < 0) {
    const std::string why = file_->Error();
    file_.reset();
    return Fail(why);
  }
  fd_ = file_->Fd();
  ownsFd_ = false;
  fchmod(fd_, mode);  // the old file's mode, or an ordinary new file's
  return true;
}

bool TRecordTarget::PlaceOverTarget() {
  switch (file_->LinkAs(target_)) {
    case TLinked::Yes: return true;
    case TLinked::Failed: return Fail(file_->Error());
    case TLinked::Taken: break;
  }
  // A file is there: the new one gets a name of its own beside it for the moment of the
  // rename over it.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = target_ + "." + std::to_string(getpid()) + "-" + std::to_string(attempt);
    switch (file_->LinkAs(name)) {
      case TLinked::Taken: continue;
      case TLinked::Failed: return Fail(file_->Error());
      case TLinked::Yes: break;
    }
    if (std::rename(name.c_str(), target_.c_str()) == 0) return true;
    const int error = errno;
    unlink(name.c_str());
    return Fail(error);
  }
  return Fail(EEXIST);
}

bool TRecordTarget::Commit() {
  if (fd_ < 0) return false;
  const int fd = fd_;
  fd_ = -1;
  if (streamed_) return !ownsFd_ || close(fd) == 0 || Fail(errno);
  const bool placed = PlaceOverTarget();
  file_.reset();
  return placed;
}
