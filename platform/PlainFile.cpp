/*
 * Opens without blocking, checks the open descriptor rather than the name, then hands it out; the
 * bounded reader builds on this and closes the descriptor itself.
 */
#include "platform/PlainFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

TPlainFile OpenPlainFile(const std::string& path, int accessMode) {
  TPlainFile f;
  const int fd = open(path.c_str(), accessMode | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Opening a folder for writing fails here with EISDIR; read-only it opens, and fstat below
    // catches it.
    if (errno == EISDIR) f.Error = TPlainFileError::Folder;
    return f;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    f.Error = S_ISDIR(st.st_mode) ? TPlainFileError::Folder : TPlainFileError::NotAFile;
    close(fd);
    return f;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  f.Fd = fd;
  f.Error = TPlainFileError::None;
  return f;
}

std::optional<std::vector<std::uint8_t>> ReadPlainFile(const std::string& path, std::size_t maxBytes) {
  TPlainFile f = OpenPlainFile(path, O_RDONLY);
  if (f.Fd < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(maxBytes);
  std::size_t done = 0;
  // One read may return less than asked. A 10-byte file with maxBytes 100 gives 10, then 0, and
  // resize trims the buffer to 10.
  while (done < maxBytes) {
    const ssize_t got = read(f.Fd, bytes.data() + done, maxBytes - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(f.Fd);
      return std::nullopt;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  close(f.Fd);
  bytes.resize(done);
  return bytes;
}
