// Opening files that must be plain files (palette files, the settings file, the about
// picture, the help text). The open does not block, so that a named pipe or a device of
// that name cannot hang the program, and only a regular file is handed out; the
// descriptor is then switched back to ordinary blocking reads and writes.
//
//   TPlainFile f = OpenPlainFile(path, O_RDONLY);
//   if (f.Fd < 0) ... f.Error says why, errno holds the system's reason for Unopened
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class TPlainFileError { None, Unopened, Folder, NotAFile };

struct TPlainFile {
  int Fd = -1;  // owned by the caller once handed out
  TPlainFileError Error = TPlainFileError::Unopened;
};

// Opens with the access mode O_RDONLY or O_RDWR (close-on-exec). A folder is reported as
// Folder whichever mode was asked for; on Unopened errno is left as the open set it.
TPlainFile OpenPlainFile(const std::string& path, int accessMode);

// At most maxBytes from the start of a plain file; nullopt when it is not one or cannot
// be read.
std::optional<std::vector<std::uint8_t>> ReadPlainFile(const std::string& path, std::size_t maxBytes);
