// The copy kept of a damaged settings file before anything is written to it.
//
// A file whose header disagrees with its length by more than one uncommitted entry (an
// interrupted append leaves the entry first and the count after, so one whole entry
// past the count is expected), or that is from another version, holds bytes only the
// user can judge. Before the first write to such a file the writer keeps a copy of it as
// "<name>.bak" (or the next free "<name>.bak.N"); a copy that already holds the same
// bytes is used again. Each writer keeps one copy of the file it writes to, however many
// saves follow (it remembers that it has one).
//
//   if (SettingsFileDamaged(header)) {
//     TKeptCopy kept = KeepDamagedCopy(fd, path);
//     if (!kept.Ok) ... refuse the write, kept.Error says why
//   }
#pragma once

#include <string>

#include "settings/SettingsFileFormat.h"

// True when a write could destroy bytes the header does not account for.
bool SettingsFileDamaged(const TSettingsHeader& header);

struct TKeptCopy {
  bool Ok = false;
  bool Made = false;  // made now (false: a copy already held these bytes)
  std::string Name;   // the copy's file name (no folder), when Ok
  std::string Error;  // why no copy could be made, when not Ok
};

// Keeps a copy of the open file fd (whose path is path) beside it.
TKeptCopy KeepDamagedCopy(int fd, const std::string& path);

// The sentence that tells the user where the copy of the file fileName is.
std::string KeptCopyText(const std::string& fileName, const TKeptCopy& kept);
