/*
 * Opens the settings file, making it if absent, keeps its entry names in memory, and reads or
 * writes records at offsets worked out from the entry number. Open hands back an object even after
 * a fault: with no names loaded, it holds one built-in preset in memory. The name store,
 * fileCount_ and memoryOnly_ describe the same state and have to change together, which Write sees
 * to after each entry it writes. Since other programs may append to the file, Write reads the
 * header again under a lock instead of relying on the count from Open.
 */
#include "settings/MainSettingsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Random.h"
#include "platform/FileHelpers.h"
#include "platform/UnnamedFile.h"
#include "settings/DamagedFileCopy.h"

namespace {

// KeepCopy also compares against this caption to tell a damage report from the version warning, so
// both must go on using the same text.
constexpr const char* FileErrorCaption = "File Error";
constexpr const char* UseDefault = "\rUsing the built-in default setting";
constexpr const char* NotSaved = "\rThe setting was not saved";

// The record goes into the entry as its bytes lie in memory, so the layout of TSettings is the
// file's layout and changing it changes the format.
TRawEntry EntryOf(std::string_view name, const TSettings& record) {
  TRawEntry entry;
  entry.Name = FreshNameField(name);
  std::memcpy(entry.Record.data(), &record, sizeof record);
  return entry;
}

std::string PresetName(int i) { return "Preset " + FormatTwoDigits(static_cast<std::int16_t>(i)); }

// Keeps a copy of a damaged file at once, before any save can touch it, and says so in
// the message that reports the damage (or in one of its own after the version warning,
// whose text stays as it is).
bool KeepCopy(int fd, const std::string& path, std::vector<TFileMessage>& faults) {
  const std::string name = FileNameOf(path);
  TKeptCopy kept = KeepDamagedCopy(fd, path);
  const std::string text = kept.Ok ? KeptCopyText(name, kept)
                                   : "Could not keep a copy of " + name + " as it was: " + kept.Error +
                                         "\rNothing will be saved in it";
  if (!faults.empty() && faults.back().Caption == FileErrorCaption)
    faults.back().Text += "\r" + text;
  else
    faults.push_back({text, FileErrorCaption});
  // Open stores this as copyKept_, which Write later hands to WriteEntryLocked.
  return kept.Ok;
}

}  // namespace

std::string FormatTwoDigits(std::int16_t n) {
  std::string text = std::to_string(n);
  // 7 gives "07" and 12 gives "12". The value is widened to int first, so abs also holds for the
  // lowest 16-bit number.
  return std::abs(int{n}) < 10 ? "0" + text : text;
}

// Matches the whole name exactly. Of duplicates the first one wins, and -1 means there is none.
int FindName(const TNameList& list, std::string_view name) {
  for (int i = 0; i < list.Count(); ++i)
    if (list.Text(i) == name) return i;
  return -1;
}

TSettingChoice RandomChoice(const TNameList& store) {
  TSettingChoice choice{};
  choice.Strings = store.Handle();
  // An empty list has to leave here, as there is no index to draw from it.
  if (store.Count() == 0) {
    choice.Selection = NoSettingChoice;
    return choice;
  }
  choice.Selection = RandomInt(static_cast<std::uint16_t>(store.Count()));
  CopyName(choice.Name, store.Text(choice.Selection));
  return choice;
}

// The name is what ties a stored setting to its palette. The list handle and the selection are set
// anew from the list given, because positions in it can differ from those at the time of saving.
void BindPalette(TSettings& record, const TNameList& paletteList) {
  record.PaletteName[sizeof record.PaletteName - 1] = 0;  // a field without a zero: 31 characters
  record.PaletteChoice.Strings = paletteList.Handle();
  int found = FindName(paletteList, record.PaletteName);
  if (found >= 0) {
    record.PaletteChoice.Selection = static_cast<std::int16_t>(found);
  } else if (paletteList.Count() == 0) {
    record.PaletteChoice.Selection = -1;
  } else {
    // The setting's palette file has gone: any palette present will do.
    std::uint16_t pick = RandomInt(static_cast<std::uint16_t>(paletteList.Count()));
    record.PaletteChoice.Selection = static_cast<std::int16_t>(pick);
    // The name is replaced along with the selection so that the two still agree if this record is
    // saved again.
    CopyName(record.PaletteName, paletteList.Text(pick));
  }
}

std::vector<std::uint8_t> DefaultSettingsFileBytes() {
  constexpr int presets = 8;
  std::vector<std::uint8_t> bytes;
  // The offset of the entry after the last one is also the length of the whole file.
  bytes.reserve(SettingsEntryOffset(presets));
  // The header is two 16-bit numbers, low byte first: the count, here 8 then 0, and the version.
  bytes.insert(bytes.end(), {presets, 0, SettingsVersion & 0xFF, SettingsVersion >> 8});
  for (int i = 0; i < presets; ++i) {
    TRawEntry entry = EntryOf(PresetName(i), BuiltInSettings());
    bytes.insert(bytes.end(), entry.Name.begin(), entry.Name.end());
    bytes.insert(bytes.end(), entry.Record.begin(), entry.Record.end());
  }
  return bytes;
}

namespace {

// Makes the default file at path, whole or not at all: it is written without a name and
// linked into place, so no program ever sees it half made, and a file that appeared
// meanwhile (another start making it at the same moment) is left as it is, and used.
bool MakeDefaultFile(const std::string& path, std::string& error) {
  const std::string name = FileNameOf(path);
  TUnnamedFile file(path, 0666);
  if (file.Fd() < 0) {
    error = "Could not make " + name + ": " + file.Error();
    return false;
  }
  std::vector<std::uint8_t> bytes = DefaultSettingsFileBytes();
  bool ok = WriteExactly(file.Fd(), bytes.data(), bytes.size(), 0, error);
  // Only Failed is an error. Taken means a file has appeared at path, and Open goes on to use that
  // one.
  if (ok && file.LinkAs(path) == TLinked::Failed) {
    ok = false;
    error = file.Error();
  }
  if (!ok) error = "Could not write the default file " + name + ": " + error;
  return ok;
}

}  // namespace

// The object owns fd from here on, and -1 stands for no file. fileName_ is worked out from path_,
// not from the parameter, which has been moved from by then, so path_ must stay declared before
// fileName_.
TSettingsFile::TSettingsFile(std::string path, int fd, bool readOnly)
    : path_(std::move(path)), fileName_(FileNameOf(path_)), fd_(fd), readOnly_(readOnly) {}

TSettingsFile::~TSettingsFile() { Close(); }

void TSettingsFile::Close() {
  if (fd_ >= 0) close(fd_);
  // Makes a second Close, or the destructor after a Close, do nothing, and lets later reads and
  // writes report the file as closed.
  fd_ = -1;
}

TSettingsOpen TSettingsFile::Open(const std::string& path, const std::function<bool(const TFileMessage&)>& tellFirst) {
  TSettingsOpen opened;
  auto& messages = opened.Messages;
  const std::string name = FileNameOf(path);
  int fd = -1;
  bool readOnly = false;
  bool noFile = false;  // could not be made: nothing to open
  if (!FileExists(path)) {
    const TFileMessage making{"Could not find " + name + "\rMaking default file", FileErrorCaption};
    bool answered = true;
    // With a callback the notice is given before the file is made and is not repeated in Messages.
    // Without one it is only collected.
    if (tellFirst)
      answered = tellFirst(making);
    else
      messages.push_back(making);
    std::string error;
    if (!answered) {
      noFile = true;  // nothing more to say: the program is ending
    } else if (!MakeDefaultFile(path, error)) {
      messages.push_back({error + UseDefault, FileErrorCaption});
      noFile = true;
    }
  }
  if (!noFile) {
    TOpenedFile f = OpenSettingsPath(path, true);
    if (f.Fd < 0) messages.push_back({"Could not open " + name + ": " + f.Error + UseDefault, FileErrorCaption});
    fd = f.Fd;
    readOnly = f.ReadOnly;
  }

  std::unique_ptr<TSettingsFile> file(new TSettingsFile(path, fd, readOnly));
  if (fd >= 0) {
    // Held over both the header and the names, so that the count and the names read belong to the
    // same state of the file.
    TFileLock lock(fd, false);
    THeaderRead header = ReadSettingsHeader(fd);
    if (!header.Ok) {
      messages.push_back({"Could not read " + name + ": " + header.Error + UseDefault, FileErrorCaption});
    } else {
      std::vector<TFileMessage> faults = DescribeSettingsHeader(header.Header, name, true, UseDefault);
      // A read-only file needs no copy, since Write refuses it. This must come before the faults
      // are added to messages, because KeepCopy may extend the last of them.
      if (!readOnly && SettingsFileDamaged(header.Header)) file->copyKept_ = KeepCopy(fd, path, faults);
      messages.insert(messages.end(), faults.begin(), faults.end());
      std::string error;
      if (!file->ReloadNames(0, header.Header.Count, error))
        messages.push_back({"Could not read the names in " + name + ": " + error, FileErrorCaption});
      // Counts the names really read, not what the header says: if the sixth of 8 cannot be read,
      // fileCount_ is 5 and later entries cannot be asked for.
      file->fileCount_ = static_cast<std::uint16_t>(file->store_.Count());
    }
  }
  // Reached with no file, an unreadable header or a file without entries. fileCount_ stays 0 while
  // the store has one name, so entry 0 can be read although the file does not hold it.
  if (file->fileCount_ == 0) {
    file->memoryOnly_ = true;
    file->store_.FreeAll();
    file->store_.Add(PresetName(0));
  }
  opened.File = std::move(file);
  return opened;
}

// Drops the names from position from onwards, then reads up to count. On a failed read the names
// before it stay, so callers take the new count from the store.
bool TSettingsFile::ReloadNames(std::uint16_t from, std::uint16_t count, std::string& error) {
  while (store_.Count() > from) store_.AtFree(store_.Count() - 1);
  for (std::uint32_t i = from; i < count; ++i) {
    TNameField field;
    if (!ReadExactly(fd_, field.data(), field.size(), SettingsEntryOffset(i), error)) return false;
    store_.Add(NameOfField(field));
  }
  return true;
}

TSettingsResult TSettingsFile::ReadSetting(std::uint16_t index, TSettings& record, const TNameList& paletteList) {
  TSettingsResult r;
  r.Index = index;
  // Filled apart from record, so that the caller's setting is untouched when the read fails.
  TSettings read{};
  if (memoryOnly_ && index == 0) {
    read = BuiltInSettings();
  } else if (memoryOnly_ || index >= fileCount_) {
    r.Message = fileName_ + " has no setting number " + std::to_string(index);
    return r;
  } else if (fd_ < 0) {
    r.Message = fileName_ + " is closed";
    return r;
  } else {
    std::string error;
    // The record lies behind the entry's name field, hence the added SettingsNameSize.
    if (!ReadExactly(fd_, &read, sizeof read, SettingsEntryOffset(index) + SettingsNameSize, error)) {
      r.Message = "Could not read setting " + std::to_string(index) + " of " + fileName_ + ": " + error;
      return r;
    }
  }
  BindPalette(read, paletteList);
  record = read;
  r.Ok = true;
  return r;
}

TSettingsResult TSettingsFile::WriteSetting(std::uint16_t index, const TSettings& record) {
  if (index >= store_.Count()) {
    TSettingsResult r;
    r.Message = "There is no setting number " + std::to_string(index) + " to save" + NotSaved;
    return r;
  }
  // The stored name is passed on, so overwriting an entry does not rename it.
  return Write(index, store_.Text(index), record);
}

TSettingsResult TSettingsFile::AppendSetting(std::string_view name, const TSettings& record) {
  return Write(-1, name, record);
}

TSettingsResult TSettingsFile::Write(int index, std::string_view name, const TSettings& record) {
  TSettingsResult r;
  if (fd_ < 0) {
    r.Message = fileName_ + " is not open" + NotSaved;
    return r;
  }
  if (readOnly_) {
    r.Message = fileName_ + " is read-only" + NotSaved;
    return r;
  }
  // Taken before the header is read, so that the count used to place the entry holds until it is
  // written.
  TFileLock lock(fd_, true);
  THeaderRead header = ReadSettingsHeader(fd_);
  if (!header.Ok) {
    r.Message = "Could not read " + fileName_ + ": " + header.Error + NotSaved;
    return r;
  }
  // In place only while the file still holds that entry; otherwise the setting goes at
  // the end of the file as it is now.
  const std::uint16_t real = header.Header.Count;
  // With index 3 and only 2 entries left in the file, the setting is appended. So is the built-in
  // preset of the memory-only state, which has no place in the file yet.
  const bool inPlace = index >= 0 && !memoryOnly_ && index < fileCount_ && index < real;
  // name may point into store_, so it has to be copied into the entry before ReloadNames frees
  // names below.
  TEntryWrite w = WriteEntryLocked(fd_, inPlace ? index : -1, EntryOf(name, record), SettingsVersion, path_,
                                   &copyKept_);
  if (!w.Ok) {
    r.Message = w.Message;
    return r;
  }
  if (!w.KeptCopy.empty()) r.Message = fileName_ + " was damaged\r" + w.KeptCopy;  // saved all the same
  // Bring the store level with the file: names another program appended, and ours.
  if (memoryOnly_ || w.CountAfter != fileCount_ || store_.Count() != fileCount_) {
    // With 8 names known, 10 entries found and 11 after the write, reading starts at 8 and brings
    // in 8, 9 and 10. If the file had shrunk to 6, it starts at 6 and drops the outdated names.
    // From memory only, it starts at 0 to replace the built-in name.
    std::uint16_t from = memoryOnly_ ? 0 : std::min(fileCount_, w.CountBefore);
    std::string error;
    // A failure here does not undo the save. fileCount_ then falls short of the file's count, so
    // the next write reads the missing names again.
    ReloadNames(from, w.CountAfter, error);
    memoryOnly_ = false;
    fileCount_ = static_cast<std::uint16_t>(store_.Count());
  }
  r.Ok = true;
  // Can differ from the index asked for when the setting was appended, so callers should go by
  // this one.
  r.Index = w.Index;
  return r;
}
