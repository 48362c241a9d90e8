/*
 * Judges from a header whether a settings file's length can be accounted for and, on request, puts
 * a byte-for-byte copy beside it. KeepDamagedCopy walks the numbered backup names, comparing each
 * taken one with the open file, and makes a new copy only when it meets no match before the first
 * free name. The size is measured once at the start and used for both comparing and copying. The
 * descriptor stays the caller's and is not closed here.
 */
#include "settings/DamagedFileCopy.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/UnnamedFile.h"
#include "record/Settings.h"

namespace {

constexpr int MaxCopies = 1000;  // .bak, .bak.1 .. .bak.999
constexpr std::size_t Chunk = 64 * 1024;

std::string BackupName(const std::string& path, int n) {
  return n == 0 ? path + ".bak" : path + ".bak." + std::to_string(n);
}

// True when the file at candidate holds exactly the size bytes of fd.
bool SameBytes(int fd, std::uint64_t size, const std::string& candidate) {
  // O_NONBLOCK keeps the open from waiting on a pipe that has the candidate's name, and O_NOFOLLOW
  // makes it fail on a symbolic link. The fstat below then turns down whatever is not a regular
  // file.
  int other = open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (other < 0) return false;
  struct stat st {};
  // Unequal lengths settle the matter without reading. Two empty files count as the same, since
  // the loop then has no round.
  bool same = fstat(other, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::uint64_t>(st.st_size) == size;
  std::vector<std::uint8_t> a(Chunk), b(Chunk);
  std::string error;
  for (std::uint64_t at = 0; same && at < size; at += Chunk) {
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(Chunk, size - at));
    // A failed read counts as a difference, so an unreadable file is never taken for the copy.
    same = ReadExactly(fd, a.data(), n, at, error) && ReadExactly(other, b.data(), n, at, error) &&
           std::memcmp(a.data(), b.data(), n) == 0;
  }
  close(other);
  return same;
}

bool CopyBytes(int from, int to, std::uint64_t size, std::string& error) {
  std::vector<std::uint8_t> buffer(Chunk);
  for (std::uint64_t at = 0; at < size; at += Chunk) {
    // The last round takes what is left: 150000 bytes go as 65536, 65536 and 18928.
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(Chunk, size - at));
    if (!ReadExactly(from, buffer.data(), n, at, error)) return false;
    if (!WriteExactly(to, buffer.data(), n, at, error)) return false;
  }
  return true;
}

}  // namespace

bool SettingsFileDamaged(const TSettingsHeader& h) {
  if (h.Size == 0) return false;  // nothing there to lose
  if (!h.Present || h.Version != SettingsVersion) return true;
  const std::uint64_t counted = SettingsEntryOffset(h.StoredCount);
  // The count's own end and one whole entry past it are both still accepted. With 8 entries
  // stored, a length from the end of the eighth to the end of a ninth passes, and one byte outside
  // that range is damage.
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
  // A copy there already that holds these bytes is named rather than made twice.
  auto copyThere = [&](const std::string& candidate) {
    if (!SameBytes(fd, size, candidate)) return false;
    kept.Ok = true;
    kept.Name = FileNameOf(candidate);
    return true;
  };
  auto tooMany = [&] {
    kept.Error = "there are " + std::to_string(MaxCopies) + " copies already";
    return kept;
  };
  int n = 0;
  // Stops at the first gap: with .bak and .bak.2 present but no .bak.1, n ends at 1 and .bak.2 is
  // not compared.
  for (; n < MaxCopies && FileExists(BackupName(path, n)); ++n)
    if (copyThere(BackupName(path, n))) return kept;
  if (n == MaxCopies) return tooMany();
  // Written whole before it has a name: a copy stopped half way leaves no .bak behind to
  // be taken for the file. No more open to others than the file itself.
  TUnnamedFile copy(path, st.st_mode & 0666);
  std::string error;
  if (copy.Fd() < 0) {
    kept.Error = "could not make " + FileNameOf(BackupName(path, n)) + ": " + copy.Error();
    return kept;
  }
  if (!CopyBytes(fd, copy.Fd(), size, error)) {
    kept.Error = "could not write " + FileNameOf(BackupName(path, n)) + ": " + error;
    return kept;
  }
  // Goes on from the free name found above. If that name has been taken since, its file is
  // compared like the earlier ones, and the next number is tried only when it differs.
  for (; n < MaxCopies; ++n) {
    const std::string candidate = BackupName(path, n);
    switch (copy.LinkAs(candidate)) {
      case TLinked::Yes:
        kept.Ok = kept.Made = true;
        kept.Name = FileNameOf(candidate);
        return kept;
      case TLinked::Taken:  // another writer's copy, made meanwhile
        if (copyThere(candidate)) return kept;
        break;
      case TLinked::Failed:
        kept.Error = "could not write " + FileNameOf(candidate) + ": " + copy.Error();
        return kept;
    }
  }
  return tooMany();
}

std::string KeptCopyText(const std::string& fileName, const TKeptCopy& kept) {
  return "A copy of " + fileName + " as it was is kept as " + kept.Name;
}
