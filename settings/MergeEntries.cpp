/*
 * Lists the names in one settings file, hands back single entries from it as raw bytes, and puts
 * one entry into a file given by path. LoadNames opens the file, keeps the descriptor and records
 * how many names it listed; ReadEntry relies on both. WriteEntry shares nothing with the class: it
 * opens its own descriptor, locks it and leaves the choice of slot to WriteEntryLocked. Failures
 * come back as text in the result.
 */
#include "settings/MergeEntries.h"

#include <algorithm>

#include <unistd.h>

#include "record/Settings.h"

namespace {
constexpr const char* ErrorCaption = "Error";
}  // namespace

TSettingsEntries::~TSettingsEntries() { Close(); }

void TSettingsEntries::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  count_ = 0;
}

TEntriesLoad TSettingsEntries::LoadNames(const std::string& path, TNameList& names) {
  TEntriesLoad load;
  Close();
  names.FreeAll();
  fileName_ = FileNameOf(path);
  TOpenedFile f = OpenSettingsPath(path, false);
  if (f.Fd < 0) {
    load.Messages.push_back({"Could not open " + fileName_ + ": " + f.Error, ErrorCaption});
    return load;
  }
  fd_ = f.Fd;
  TFileLock lock(fd_, false);
  THeaderRead header = ReadSettingsHeader(fd_);
  if (!header.Ok) {
    load.Messages.push_back({"Could not read " + fileName_ + ": " + header.Error, ErrorCaption});
    Close();
    return load;
  }
  for (TFileMessage m : DescribeSettingsHeader(header.Header, fileName_, false, "")) {
    m.Caption = ErrorCaption;
    load.Messages.push_back(m);
  }
  for (std::uint32_t i = 0; i < header.Header.Count; ++i) {
    TNameField field;
    std::string error;
    if (!ReadExactly(fd_, field.data(), field.size(), SettingsEntryOffset(i), error)) {
      load.Messages.push_back({"Could not read the names in " + fileName_ + ": " + error, ErrorCaption});
      break;
    }
    names.Add(NameOfField(field));
  }
  // Taken from the list and not from the header, so that ReadEntry accepts just the indexes that
  // have a name: if the header counts 8 and entry 5 cannot be read, the valid indexes are 0 to 4.
  count_ = static_cast<std::uint16_t>(names.Count());
  load.Ok = true;
  return load;
}

TSettingsResult TSettingsEntries::ReadEntry(int index, TRawEntry& entry) const {
  TSettingsResult r;
  if (fd_ < 0) {
    r.Message = "No settings file is open to copy from";
    return r;
  }
  if (index < 0 || index >= count_) {
    r.Message = fileName_ + " has no setting number " + std::to_string(index);
    return r;
  }
  TRawEntry read;
  std::uint8_t bytes[SettingsEntrySize];
  std::string error;
  if (!ReadExactly(fd_, bytes, sizeof bytes, SettingsEntryOffset(static_cast<std::uint32_t>(index)), error)) {
    r.Message = "Could not read setting " + std::to_string(index) + " of " + fileName_ + ": " + error;
    return r;
  }
  std::copy_n(bytes, SettingsNameSize, read.Name.begin());
  std::copy_n(bytes + SettingsNameSize, SettingsRecordSize, read.Record.begin());
  // Assigned after both parts are in, so a failed read leaves the caller's entry as it was.
  entry = read;
  r.Ok = true;
  r.Index = static_cast<std::uint16_t>(index);
  return r;
}

TSettingsResult WriteEntry(const std::string& path, int index, std::span<const std::uint8_t, SettingsNameSize> name,
                           std::span<const std::uint8_t, SettingsRecordSize> record, bool* copyKept) {
  TSettingsResult r;
  const std::string fileName = FileNameOf(path);
  TOpenedFile f = OpenSettingsPath(path, true);
  if (f.Fd < 0) {
    r.Message = "Could not open " + fileName + ": " + f.Error + "\rThe setting was not copied";
    return r;
  }
  // OpenSettingsPath falls back to a read-only descriptor, so an open file alone does not mean it
  // can be written.
  if (f.ReadOnly) {
    close(f.Fd);
    r.Message = fileName + " is read-only\rThe setting was not copied";
    return r;
  }
  TRawEntry entry;
  std::copy(name.begin(), name.end(), entry.Name.begin());
  std::copy(record.begin(), record.end(), entry.Record.begin());
  TEntryWrite w;
  {
    // The inner scope ends the lock before close, because the lock's destructor still needs the
    // descriptor.
    TFileLock lock(f.Fd, true);
    w = WriteEntryLocked(f.Fd, index, entry, SettingsVersion, path, copyKept);
  }
  // close runs whatever the write gave, but its failure is reported only after a good write;
  // otherwise the write's own message stands.
  if (close(f.Fd) != 0 && w.Ok) {
    r.Message = "Could not finish writing " + fileName;  // e.g. a delayed write error
    return r;
  }
  r.Ok = w.Ok;
  r.Message = w.Ok && !w.KeptCopy.empty() ? fileName + " was damaged\r" + w.KeptCopy : w.Message;
  r.Index = w.Index;
  return r;
}
