// The settings file format and the few careful file operations both programs build on.
//
// Layout (little-endian): count (16-bit), version (16-bit), then entry i at offset
// 4 + 330 i: a 32-byte zero-terminated name and the 298-byte settings record.
//
// Nothing read is trusted: the usable count is the stored count or the number of whole
// entries the file really holds, whichever is smaller. Every write is checked. Writers
// take an exclusive advisory lock (flock) on the file for the whole of
// read-count / write-entry / write-count, put the entry down before the count that
// covers it, and append at the count the file holds at that moment, so the main program
// and the merge tool can append to one file at the same time without losing an entry.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileHelpers.h"

// What a read or write of one setting came to, for both programs.
struct TSettingsResult {
  bool Ok = false;
  std::string Message;      // for the user when not Ok, or a note when Ok (caption "File Error")
  std::uint16_t Index = 0;  // for writes: where the setting went
};

constexpr std::uint32_t SettingsHeaderSize = 4;
constexpr std::uint32_t SettingsNameSize = 32;
constexpr std::uint32_t SettingsRecordSize = 298;
constexpr std::uint32_t SettingsEntrySize = SettingsNameSize + SettingsRecordSize;  // 330
constexpr std::uint32_t MaxSettingsEntries = 65535;                                 // the count is 16 bits

// Where entry index begins.
constexpr std::uint64_t SettingsEntryOffset(std::uint32_t index) {
  return SettingsHeaderSize + std::uint64_t{SettingsEntrySize} * index;
}

// One entry as stored: the whole name field and the record bytes.
struct TRawEntry {
  std::array<std::uint8_t, SettingsNameSize> Name{};
  std::array<std::uint8_t, SettingsRecordSize> Record{};
};

using TNameField = std::array<std::uint8_t, SettingsNameSize>;

// A name field as this program writes one: 31 spaces and a zero, with the name (at most
// 31 characters, cut at a zero byte) and its terminator copied over the start.
TNameField FreshNameField(std::string_view name);

// The name a field holds: up to its first zero byte, at most 31 characters (a field
// without a zero reads as its first 31 characters).
std::string NameOfField(std::span<const std::uint8_t, SettingsNameSize> field);

// What a file's first bytes and size say.
struct TSettingsHeader {
  bool Present = false;  // the file has at least the 4 header bytes
  std::uint16_t StoredCount = 0;
  std::uint16_t Version = 0;
  std::uint64_t Size = 0;
  std::uint32_t WholeEntries = 0;  // complete entries after the header (at most 65535)
  std::uint16_t Count = 0;         // usable entries: min(StoredCount, WholeEntries)
};

struct THeaderRead {
  bool Ok = false;
  std::string Error;  // why the file could not be examined
  TSettingsHeader Header;
};

THeaderRead ReadSettingsHeader(int fd);

// The messages that describe a header's faults, for the file named fileName: a missing
// header, a count of 0, a count beyond the entries present, more bytes than the count and
// one uncounted entry cover, and (when checkVersion) a version other than this program's.
// whenEmpty is added to the text of a fault that leaves no entry (e.g. "\rUsing the built-in default setting").
std::vector<TFileMessage> DescribeSettingsHeader(const TSettingsHeader& header, std::string_view fileName,
                                                 bool checkVersion, std::string_view whenEmpty);

// Reads or writes exactly size bytes at offset; false with the reason in error otherwise
// (a read that meets the end of the file early says so).
bool ReadExactly(int fd, void* data, std::size_t size, std::uint64_t offset, std::string& error);
bool WriteExactly(int fd, const void* data, std::size_t size, std::uint64_t offset, std::string& error);

// Holds an advisory lock (flock) on an open file while it lives. A file system that
// cannot lock leaves the lock untaken (Held() false); the work goes on without it.
class TFileLock {
 public:
  TFileLock(int fd, bool exclusive);
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;
  bool Held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

struct TEntryWrite {
  bool Ok = false;
  std::string Message;            // for the user when not Ok
  std::uint16_t Index = 0;        // where the entry went
  std::uint16_t CountBefore = 0;  // usable entries the file held when the write began
  std::uint16_t CountAfter = 0;   // and after it
  std::string KeptCopy;           // says where a copy of the damaged file went, when this write made one
};

// Writes one entry; the caller holds an exclusive TFileLock on fd, the file at path.
// index -1, or the file's usable count, appends: the entry goes at that count, then the
// count is raised (a file without a header gets one, with this program's version). An
// index below the count writes in place and leaves the count alone. A larger index is
// refused. A damaged file (DamagedFileCopy.h) is copied first, or not written at all,
// unless *copyKept says this writer has a copy already (it is set once one is kept);
// after the write its header and length are made to agree (the count rewritten, the
// version made `version`, the entries it does not count cut off: they are in the copy),
// so the next open finds it sound. A write that fails leaves the file as it was.
TEntryWrite WriteEntryLocked(int fd, int index, const TRawEntry& entry, std::uint16_t version, const std::string& path,
                             bool* copyKept = nullptr);

// Opens path for reading and writing when it can, else for reading only; refuses what
// is not a regular file (a folder, a pipe). fd -1 with the reason when it cannot.
struct TOpenedFile {
  int Fd = -1;
  bool ReadOnly = false;
  std::string Error;
};
TOpenedFile OpenSettingsPath(const std::string& path, bool wantWrite);
