/*
 * Decides whether a settings file's header disagrees with its length, and keeps a byte-for-byte
 * copy of such a file beside it. KeepDamagedCopy tries the backup names in order: a taken name is
 * compared with the damaged file and reused when the bytes match, and the first free name receives
 * a new copy. Comparing and copying both read at explicit offsets in pieces of up to 64 KiB, so a
 * long file is never held in memory whole.
 */
#include "settings/DamagedFileCopy.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "record/Settings.h"

namespace {

constexpr int MaxCopies = 1000;  // .bak, .bak.1 .. .bak.999
constexpr std::size_t Chunk = 64 * 1024;

std::string BackupName(const std::string& path, int n) {
  return n == 0 ? path + ".bak" : path + ".bak." + std::to_string(n);
}

// True when the file at candidate holds exactly the size bytes of fd.
bool SameBytes(int fd, std::uint64_t size, const std::string& candidate) {
  // O_NONBLOCK keeps the open from hanging when the name belongs to a FIFO, and O_NOFOLLOW refuses
  // a symbolic link; the fstat below then accepts regular files of the right size.
  int other = open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (other < 0) return false;
  struct stat st {};
  bool same = fstat(other, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) == size;
  std::vector<std::uint8_t> a(Chunk), b(Chunk);
  std::string error;
  for (std::uint64_t at = 0; same && at < size; at += Chunk) {
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(Chunk, size - at));
    same = ReadExactly(fd, a.data(), n, at, error) && ReadExactly(other, b.data(), n, at, error) &&
           std::memcmp(a.data(), b.data(), n) == 0;
  }
  close(other);
  return same;
}

bool CopyBytes(int from, int to, std::uint64_t size, std::string& error) {
  std::vector<std::uint8_t> buffer(Chunk);
  for (std::uint64_t at = 0; at < size; at += Chunk) {
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(Chunk, size - at));
    if (!ReadExactly(from, buffer.data(), n, at, error)) return false;
    if (!WriteExactly(to, buffer.data(), n, at, error)) return false;
  }
  // Flushed before success is reported, because the caller goes on to write to the original once
  // it has a copy.
  if (fsync(to) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

bool SettingsFileDamaged(const TSettingsHeader& h) {
  if (h.Size == 0) return false;  // nothing there to lose
  if (!h.Present || h.Version != SettingsVersion) return true;
  // With 4 header bytes and 330 per entry, a count of 8 accounts for 2644 bytes: sizes 2644 to
  // 2974 pass, while 2643 and 2975 count as damaged.
  const std::uint64_t counted = SettingsEntryOffset(h.StoredCount);
  return h.Size < counted || h.Size > counted + SettingsEntrySize;
}

TKeptCopy KeepDamagedCopy(int fd, const std::string& path) {
  TKeptCopy kept;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    kept.Error = std::strerror(errno);
    return kept;
  }
  const std::uint64_t size = static_cast<std::uint64_t>(st.st_size);
  for (int n = 0; n < MaxCopies; ++n) {
    const std::string candidate = BackupName(path, n);
    // No more open to others than the file itself.
    int to = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, st.st_mode & 0666);
    // O_EXCL reports a taken name as EEXIST and leaves that file untouched; any other error ends
    // the search.
    if (to < 0 && errno == EEXIST) {
      if (!SameBytes(fd, size, candidate)) continue;
      kept.Ok = true;
      kept.Name = FileNameOf(candidate);
      return kept;
    }
    if (to < 0) {
      kept.Error = "could not make " + FileNameOf(candidate) + ": " + std::strerror(errno);
      return kept;
    }
    std::string error;
    bool ok = CopyBytes(fd, to, size, error);
    // A write error can surface as late as close, so its result counts too; an earlier error keeps
    // its own text.
    if (close(to) != 0 && ok) {
      ok = false;
      error = std::strerror(errno);
    }
    if (!ok) {
      unlink(candidate.c_str());  // no half copy stays to be mistaken for the file
      kept.Error = "could not write " + FileNameOf(candidate) + ": " + error;
      return kept;
    }
    kept.Ok = kept.Made = true;
    kept.Name = FileNameOf(candidate);
    return kept;
  }
  kept.Error = "there are " + std::to_string(MaxCopies) + " copies already";
  return kept;
}

std::string KeptCopyText(const std::string& fileName, const TKeptCopy& kept) {
  return "A copy of " + fileName + " as it was is kept as " + kept.Name;
}
