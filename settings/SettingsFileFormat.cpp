#include "settings/SettingsFileFormat.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSizeLimit.h"
#include "platform/FileSync.h"
#include "platform/PlainFile.h"
#include "settings/DamagedFileCopy.h"
#include "record/Settings.h"

namespace {

constexpr const char* FileErrorCaption = "File Error";

// Must be called right after the failing call, as a later one may change errno.
std::string Reason() { return std::strerror(errno); }

// Low byte first whatever the machine: 300 is stored as 44, 1.
void PutWord(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFF);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

// Spaces fill the field, a zero ends the name and another closes the field. Alpha takes bytes 0 to
// 4, with zeros at 5 and 31 and spaces between them; a longer name is cut to 31 characters, or at
// a zero inside it.
TNameField FreshNameField(std::string_view name) {
  TNameField field;
  field.fill(' ');
  field[SettingsNameSize - 1] = 0;
  name = name.substr(0, std::min(name.find('\0'), name.size()));
  name = name.substr(0, SettingsNameSize - 1);
  std::copy(name.begin(), name.end(), field.begin());
  field[name.size()] = 0;
  return field;
}

std::string NameOfField(std::span<const std::uint8_t, SettingsNameSize> field) {
  // Stops at byte 31 even when no zero was found, so the name has at most 31 characters.
  std::size_t length = 0;
  while (length < SettingsNameSize - 1 && field[length] != 0) ++length;
  return std::string(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(length));
}

// pread may return fewer bytes than asked, so the loop goes on until size is used up. On failure
// the buffer may be partly filled.
bool ReadExactly(int fd, void* data, std::size_t size, std::uint64_t offset, std::string& error) {
  auto* at = static_cast<std::uint8_t*>(data);
  while (size > 0) {
    ssize_t got = pread(fd, at, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = Reason();
      return false;
    }
    if (got == 0) {
      error = "the file ends too early";
      return false;
    }
    at += got;
    size -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

// Loops over short writes as ReadExactly does over short reads. A failure part way leaves the
// earlier bytes in the file; WriteEntryLocked then calls Uncover.
bool WriteExactly(int fd, const void* data, std::size_t size, std::uint64_t offset, std::string& error) {
  if (!FitsFileSizeLimit(offset + size)) {
    // Refused whole: the limit would cut the write short and leave part of it behind.
    errno = EFBIG;
    error = Reason();
    return false;
  }
  const auto* at = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    ssize_t put = pwrite(fd, at, size, static_cast<off_t>(offset));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      error = Reason();
      return false;
    }
    if (put == 0) {
      error = "nothing could be written (is the disk full?)";
      return false;
    }
    at += put;
    size -= static_cast<std::size_t>(put);
    offset += static_cast<std::uint64_t>(put);
  }
  return true;
}

// Count is the smaller of what the header claims and what the length has room for: a claim of 5
// with 700 bytes after the header gives 2 whole entries of 330 and Count 2. A file shorter than a
// header is still Ok, with Present false; Ok stays false when fstat or the read fails.
THeaderRead ReadSettingsHeader(int fd) {
  THeaderRead r;
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    r.Error = Reason();
    return r;
  }
  TSettingsHeader& h = r.Header;
  h.Size = static_cast<std::uint64_t>(std::max<off_t>(st.st_size, 0));
  if (h.Size >= SettingsHeaderSize) {
    std::uint8_t bytes[SettingsHeaderSize];
    if (!ReadExactly(fd, bytes, sizeof bytes, 0, r.Error)) return r;
    h.Present = true;
    h.StoredCount = static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    h.Version = static_cast<std::uint16_t>(bytes[2] | (bytes[3] << 8));
    h.WholeEntries = static_cast<std::uint32_t>(
        std::min<std::uint64_t>((h.Size - SettingsHeaderSize) / SettingsEntrySize, MaxSettingsEntries));
    h.Count = static_cast<std::uint16_t>(std::min<std::uint32_t>(h.StoredCount, h.WholeEntries));
  }
  r.Ok = true;
  return r;
}

std::vector<TFileMessage> DescribeSettingsHeader(const TSettingsHeader& h, std::string_view fileName, bool checkVersion,
                                                 std::string_view whenEmpty) {
  std::vector<TFileMessage> messages;
  const std::string name(fileName);
  if (!h.Present) {
    messages.push_back({name + " is too short to be a settings file" + std::string(whenEmpty), FileErrorCaption});
    return messages;
  }
  if (checkVersion && h.Version != SettingsVersion)
    messages.push_back({"Error", "Settings are not from this version of Quorbits"});
  if (h.StoredCount == 0) {
    messages.push_back({name + " holds no settings" + std::string(whenEmpty), FileErrorCaption});
  } else if (h.StoredCount > h.WholeEntries) {
    std::string text = name + " is cut short: its count says " + std::to_string(h.StoredCount) +
                       " settings, but only " + std::to_string(h.WholeEntries) + " are complete";
    text += h.Count == 0 ? std::string(whenEmpty) : std::string("\rUsing those");
    messages.push_back({text, FileErrorCaption});
  } else if (h.Size > SettingsEntryOffset(h.StoredCount) + SettingsEntrySize) {
    // More than the one uncounted entry an interrupted save leaves behind.
    const std::string n = std::to_string(h.StoredCount);
    // With a count of 3, up to 330 bytes past the third entry pass without a message, and one byte
    // more brings this one.
    messages.push_back(
        {name + " is longer than its count of " + n + " settings says\rUsing those " + n, FileErrorCaption});
  }
  return messages;
}

TFileLock::TFileLock(int fd, bool exclusive) : fd_(fd) {
  int result;
  do {
    // Waits until the lock is granted; a signal that interrupts the wait starts it again.
    result = flock(fd_, exclusive ? LOCK_EX : LOCK_SH);
  } while (result != 0 && errno == EINTR);
  held_ = result == 0;
}

TFileLock::~TFileLock() {
  if (held_) flock(fd_, LOCK_UN);
}

namespace {

// The bytes a write is about to cover, to be put back when it fails part way.
struct TCoveredBytes {
  std::uint64_t FileSize = 0;
  std::uint64_t Offset = 0;
  std::vector<std::uint8_t> Bytes;  // those of [Offset, Offset + size) inside the file
};

// Saves the part of the slot that already lies in the file. An append at the exact end saves
// nothing; if 100 bytes of a torn entry are there, those 100 are kept.
TCoveredBytes Cover(int fd, std::uint64_t fileSize, std::uint64_t offset, std::size_t size) {
  TCoveredBytes c{fileSize, offset, {}};
  if (offset < fileSize) {
    c.Bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size, fileSize - offset)));
    std::string error;
    if (!ReadExactly(fd, c.Bytes.data(), c.Bytes.size(), offset, error)) c.Bytes.clear();
  }
  return c;
}

// Puts the file back as it was before a failed write: the old bytes, the old length.
void Uncover(int fd, const TCoveredBytes& c) {
  std::string error;
  if (!c.Bytes.empty()) WriteExactly(fd, c.Bytes.data(), c.Bytes.size(), c.Offset, error);
  struct stat st {};
  if (fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) > c.FileSize)
    (void)!ftruncate(fd, static_cast<off_t>(c.FileSize));
}

}  // namespace

namespace {

// A damaged file, its copy kept and a setting just written: the stored count becomes the
// usable one, the version this program's (its entries were read as this version's, and
// the one just written is one), and the bytes past the last counted entry go, so the
// header and the length agree. A failure here loses nothing (the setting is saved); it
// is said in the note.
void MakeConsistent(int fd, std::uint16_t count, std::uint16_t version, const std::string& name, std::string& note) {
  std::string error;
  std::uint8_t head[SettingsHeaderSize];
  PutWord(head, count);
  PutWord(head + 2, version);
  // The entry is down before the header and the cut that rely on it.
  bool ok = SyncData(fd);
  if (!ok) error = std::strerror(errno);
  ok = ok && WriteExactly(fd, head, sizeof head, 0, error);
  if (ok && ftruncate(fd, static_cast<off_t>(SettingsEntryOffset(count))) != 0) {
    ok = false;
    error = std::strerror(errno);
  }
  if (!ok) note += std::string(note.empty() ? "" : "\r") + "Could not put right the count of " + name + ": " + error;
}

}  // namespace

TEntryWrite WriteEntryLocked(int fd, int index, const TRawEntry& entry, std::uint16_t version, const std::string& path,
                             bool* copyKept) {
  TEntryWrite w;
  const std::string name = FileNameOf(path);
  const std::string notSaved = "\rThe setting was not saved";
  THeaderRead header = ReadSettingsHeader(fd);
  if (!header.Ok) {
    w.Message = "Could not read " + name + ": " + header.Error + notSaved;
    return w;
  }
  const TSettingsHeader& h = header.Header;
  const std::uint16_t count = h.Present ? h.Count : 0;
  w.CountBefore = w.CountAfter = count;
  const bool append = index < 0 || index == count;
  if (!append && index > count) {
    w.Message = name + " has no setting number " + std::to_string(index) + notSaved;
    return w;
  }
  if (append && count == MaxSettingsEntries) {
    w.Message = name + " is full" + notSaved;
    return w;
  }
  w.Index = append ? count : static_cast<std::uint16_t>(index);
  if (SettingsFileDamaged(h) && !(copyKept && *copyKept)) {
    // Its bytes are the user's: nothing is written over them without a copy.
    TKeptCopy kept = KeepDamagedCopy(fd, path);
    if (!kept.Ok) {
      w.Message = name + " is damaged, and a copy of it as it was could not be kept: " + kept.Error + notSaved;
      return w;
    }
    if (kept.Made) w.KeptCopy = KeptCopyText(name, kept);
    if (copyKept) *copyKept = true;
  }

  std::uint8_t bytes[SettingsEntrySize];
  std::copy(entry.Name.begin(), entry.Name.end(), bytes);
  std::copy(entry.Record.begin(), entry.Record.end(), bytes + SettingsNameSize);
  const TCoveredBytes before = Cover(fd, h.Size, SettingsEntryOffset(w.Index), sizeof bytes);
  std::string error;
  if (!WriteExactly(fd, bytes, sizeof bytes, SettingsEntryOffset(w.Index), error)) {
    Uncover(fd, before);
    w.Message = "Could not write to " + name + ": " + error + notSaved;
    return w;
  }
  if (append) {
    // The entry is down before the count that covers it, even if the system stops now.
    SyncData(fd);
    std::uint8_t head[SettingsHeaderSize];
    PutWord(head, static_cast<std::uint16_t>(count + 1));
    PutWord(head + 2, h.Present ? h.Version : version);
    if (!WriteExactly(fd, head, h.Present ? 2 : 4, 0, error)) {
      Uncover(fd, before);
      w.Message = "Could not write the count of " + name + ": " + error + notSaved;
      return w;
    }
    w.CountAfter = static_cast<std::uint16_t>(count + 1);
  }
  w.Ok = true;
  if (SettingsFileDamaged(h)) MakeConsistent(fd, w.CountAfter, version, name, w.Message);
  return w;
}

// The caller owns Fd and must close it. ReadOnly is also true when both attempts failed, so Fd is
// to be tested first.
TOpenedFile OpenSettingsPath(const std::string& path, bool wantWrite) {
  TOpenedFile f;
  // A file that cannot be opened for writing is still read (its saves are refused).
  TPlainFile file;
  // With wantWrite false, the read-only attempt below depends on a new TPlainFile counting as
  // Unopened. A folder or other non-file found here is not tried again.
  if (wantWrite) file = OpenPlainFile(path, O_RDWR);
  if (file.Error == TPlainFileError::Unopened) {
    file = OpenPlainFile(path, O_RDONLY);
    f.ReadOnly = true;
  }
  switch (file.Error) {
    case TPlainFileError::None: f.Fd = file.Fd; break;
    case TPlainFileError::Unopened: f.Error = Reason(); break;
    case TPlainFileError::Folder: f.Error = "it is a folder, not a file"; break;
    case TPlainFileError::NotAFile: f.Error = "it is not a regular file"; break;
  }
  return f;
}
