// The merge tool's file operations on settings files: list a file's names, read one
// entry exactly as stored, and append an entry to another file with the same lock and
// order as the main program's saves (entry first, count after, at the file's real count),
// so a copy and a save on one file at the same time both keep their entries.
//
//   TSettingsEntries source;
//   TEntriesLoad load = source.LoadNames(path, SourceNames);   // show load.Messages
//   TRawEntry entry;
//   if (source.ReadEntry(s, entry).Ok)
//     TSettingsResult w = WriteEntry(DestName, -1, entry.Name, entry.Record);
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "objects/TNameList.h"
#include "settings/SettingsFileFormat.h"

struct TEntriesLoad {
  bool Ok = false;                     // the file opened and its header could be read
  std::vector<TFileMessage> Messages;  // faults found, to be shown (caption "Error")
};

// A settings file opened for reading entries (the merge tool's source and destination
// lists). The version word is not examined.
class TSettingsEntries {
 public:
  TSettingsEntries() = default;
  ~TSettingsEntries();
  TSettingsEntries(const TSettingsEntries&) = delete;
  TSettingsEntries& operator=(const TSettingsEntries&) = delete;

  // Releases any file loaded before, opens path and replaces the contents of names with
  // the names of the entries really present, in file order. When the file cannot be
  // opened or read, names is left empty and no file is held.
  TEntriesLoad LoadNames(const std::string& path, TNameList& names);

  bool IsOpen() const { return fd_ >= 0; }
  std::uint16_t Count() const { return count_; }  // entries listed by the last LoadNames

  // Entry index as stored, all 32 + 298 bytes. Refused when no file is open or index is
  // not one of the listed entries.
  TSettingsResult ReadEntry(int index, TRawEntry& entry) const;

  void Close();

 private:
  int fd_ = -1;
  std::uint16_t count_ = 0;
  std::string fileName_;
};

// Writes one entry into the settings file at path, which must exist: index -1 appends
// at the file's real count (under an exclusive lock; the count is raised after the entry
// is down), an index below the count writes in place. The name field is written as
// given, all 32 bytes. Index in the result is where the entry went. A damaged file is
// copied first (see WriteEntryLocked for copyKept); the result's Message then says where.
TSettingsResult WriteEntry(const std::string& path, int index, std::span<const std::uint8_t, SettingsNameSize> name,
                           std::span<const std::uint8_t, SettingsRecordSize> record, bool* copyKept = nullptr);
