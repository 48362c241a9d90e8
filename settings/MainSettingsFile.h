// The settings file "Quorbs44.sav" and the store of its names: the main program opens it
// once, reads a setting by index whenever one is loaded and writes back at once when the
// user saves, so the file always holds every save.
//
//   TSettingsOpen opened = TSettingsFile::Open("Quorbs44.sav");
//   for (const TFileMessage& m : opened.Messages) MessageBox(0, m.Text, m.Caption, MB_OK);
//   TSettingsFile& file = *opened.File;
//   TSettingChoice choice = RandomChoice(file.Store());
//   file.ReadSetting(choice.Selection, settings, PaletteList);
//
// Open never fails outright: a missing file is made with eight default settings; a file
// it cannot trust gives messages and the entries really present; with none at all the
// store holds one setting, the built-in default, kept in memory only. A bad file is
// never truncated or rewritten unasked: only the user's own saves write to it, appending
// or writing in place (see SettingsFileFormat.h for the locking rule).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "objects/TNameList.h"
#include "settings/SettingsFileFormat.h"
#include "record/Settings.h"

constexpr const char* SettingsFileName = "Quorbs44.sav";

// The decimal text of n with a "0" put in front when |n| < 10: "00", "07", "10", and
// literally "0-5" for -5.
std::string FormatTwoDigits(std::int16_t n);

// Index of the first item that equals name exactly (case-sensitive), or -1.
int FindName(const TNameList& list, std::string_view name);

// A random stored setting: Strings names the store, Selection a random index, Name its
// text (the start-up choice). Selection NoSettingChoice and an empty name for an empty store.
TSettingChoice RandomChoice(const TNameList& store);

// Binds a record read from a file to the palette files present: Strings := the palette
// list's handle; a PaletteName found in the list sets Selection to its index; one not
// found (or empty) is replaced by a random palette's name and index. An empty palette
// list leaves the name and sets Selection -1. A name field without a zero is taken as
// its first 31 characters.
void BindPalette(TSettings& record, const TNameList& paletteList);

// The bytes of a fresh default file: eight entries "Preset 00" .. "Preset 07" holding the
// built-in record (2644 bytes).
std::vector<std::uint8_t> DefaultSettingsFileBytes();

class TSettingsFile;

struct TSettingsOpen {
  std::unique_ptr<TSettingsFile> File;  // always set
  std::vector<TFileMessage> Messages;   // to be shown, in order
};

class TSettingsFile {
 public:
  // Opens, or makes, the settings file at path (no length limit). The message that a
  // missing file is being made goes to tellFirst, when given, before the file is made
  // (the user reads what happens, then it happens); otherwise it leads Messages. When
  // tellFirst answers false (its box was not answered: the program is being ended) no
  // file is made, and the built-in default is held in memory.
  [[nodiscard]] static TSettingsOpen Open(const std::string& path,
                                          const std::function<bool(const TFileMessage&)>& tellFirst = {});
  ~TSettingsFile();  // CloseSettingsFile
  TSettingsFile(const TSettingsFile&) = delete;
  TSettingsFile& operator=(const TSettingsFile&) = delete;

  // The names of the settings, in file order (SettingsStore). Renaming a setting is
  // changing its item here and writing it with WriteSetting.
  TNameList& Store() { return store_; }
  const TNameList& Store() const { return store_; }
  // The number of settings (SettingsCount), equal to the store's count.
  std::uint16_t Count() const { return static_cast<std::uint16_t>(store_.Count()); }
  // True while the only setting is the built-in default held in memory.
  bool MemoryOnly() const { return memoryOnly_; }

  // Reads setting index into record and binds its palette (BindPalette). On failure the
  // record is left as it was.
  TSettingsResult ReadSetting(std::uint16_t index, TSettings& record, const TNameList& paletteList);

  // Writes store item index and record as setting index, in place. When the file no
  // longer holds that entry (or the setting lived in memory only) the setting is
  // appended instead; Index tells where it went.
  TSettingsResult WriteSetting(std::uint16_t index, const TSettings& record);

  // Appends a new setting named name (cut to 31 characters) at the end of the file as it
  // is now, and adds it to the store, together with any settings another program has
  // appended meanwhile. Index is the new setting's index.
  TSettingsResult AppendSetting(std::string_view name, const TSettings& record);

  // Closes the file; nothing is written. Later writes report that the file is closed.
  void Close();

 private:
  TSettingsFile(std::string path, int fd, bool readOnly);
  TSettingsResult Write(int index, std::string_view name, const TSettings& record);
  bool ReloadNames(std::uint16_t from, std::uint16_t count, std::string& error);

  std::string path_;
  std::string fileName_;  // for messages
  int fd_ = -1;
  bool readOnly_ = false;
  bool memoryOnly_ = false;
  bool copyKept_ = false;        // a copy of the damaged file as it was has been kept
  std::uint16_t fileCount_ = 0;  // settings of the store that are in the file
  TNameList store_{32, 32};
};
