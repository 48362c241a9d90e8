// The main program's settings store: the one settings file, open for the whole run, the
// names of its settings and the remembered choice of the load and save dialogs. One per
// process, as the program keeps one settings file open (tests close it again).
//
//   for (const TFileMessage& m : OpenSettingsFile()) show m;     // main window's constructor
//   std::vector<TFileMessage> problems = ChooseStartSetting(settings);
//   ...
//   CloseSettingsFile();                                          // main window's destructor
//
// Every operation returns the messages the user should see instead of showing them, so
// the caller decides how (a message box in the program, a list in the tests).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "objects/TNameList.h"
#include "settings/MainSettingsFile.h"
#include "settings/SettingsFileFormat.h"
#include "record/Settings.h"

// The open settings file; null before OpenSettingsFile and after CloseSettingsFile.
extern std::unique_ptr<TSettingsFile> SettingsFile;
// The remembered choice of the load/save dialogs (Strings names SettingsStore).
extern TSettingChoice StoreChoice;

// The names of the settings, in file order; null while no file is open.
TNameList* SettingsStore();
// The number of settings (the store's count); 0 while no file is open.
std::uint16_t SettingsCount();

// Opens (or makes) path, normally "Quorbs44.sav" in the current folder, and points
// StoreChoice at its store. Returns the file module's messages: a made default file, a
// wrong version, a damaged file; the first goes to tellFirst instead, when given, while
// the file is not made yet, and is made only when tellFirst answers true
// (TSettingsFile::Open).
std::vector<TFileMessage> OpenSettingsFile(const std::string& path = SettingsFileName,
                                           const std::function<bool(const TFileMessage&)>& tellFirst = {});

// Reads setting index into record and binds its palette to PaletteList. When the setting
// cannot be read the record becomes the built-in default (bound likewise) and the result
// carries the reason.
std::vector<TFileMessage> ReadSetting(std::uint16_t index, TSettings& record);

// Writes store item index and record as setting index (see TSettingsFile::WriteSetting).
// A failed write comes back as a message.
std::vector<TFileMessage> WriteSetting(std::uint16_t index, const TSettings& record);

// Appends a new setting named name at the end of the file (see
// TSettingsFile::AppendSetting); index receives where it went. A failure is a message.
std::vector<TFileMessage> AppendSetting(std::string_view name, const TSettings& record, std::uint16_t& index);

// The start-up choice: StoreChoice := a random stored setting; then reads it into record.
std::vector<TFileMessage> ChooseStartSetting(TSettings& record);

// Closes the file and forgets the store.
void CloseSettingsFile();
