#include "platform/UnnamedFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSync.h"

namespace {

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Links an unnamed file: by its descriptor where the process may (before Linux 6.10
// that needs CAP_DAC_READ_SEARCH), else through its /proc name, as open(2) describes.
int LinkDescriptor(int fd, const std::string& path) {
  if (linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return -1;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
}

}  // namespace

TUnnamedFile::TUnnamedFile(const std::string& beside, mode_t mode, TTemporaryKind kind) {
  if (kind == TTemporaryKind::Unnamed) fd_ = open(FolderOf(beside).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
  // Without /proc an ordinary user could not link it at the end: a named one then.
  if (fd_ >= 0 && access(("/proc/self/fd/" + std::to_string(fd_)).c_str(), F_OK) != 0 && geteuid() != 0) {
    close(fd_);
    fd_ = -1;
  }
  if (fd_ >= 0) return;
  // No unnamed files here (an older kernel, a file system without them).
  temporary_ = beside + ".XXXXXX";
  fd_ = mkostemp(temporary_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    temporary_.clear();
    return;
  }
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_, mode & ~mask);  // as an ordinary new file, not mkstemp's private mode
}

TUnnamedFile::~TUnnamedFile() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

TLinked TUnnamedFile::LinkAs(const std::string& path) {
  if (fd_ < 0) return TLinked::Failed;
  if (!synced_) {
    if (!SyncAll(fd_)) {
      error_ = std::strerror(errno);
      return TLinked::Failed;
    }
    synced_ = true;
  }
  const int linked = temporary_.empty() ? LinkDescriptor(fd_, path) : link(temporary_.c_str(), path.c_str());
  if (linked == 0) return TLinked::Yes;
  if (errno == EEXIST) return TLinked::Taken;
  error_ = std::strerror(errno);
  return TLinked::Failed;
}
