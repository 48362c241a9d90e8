/*
 * Keeps a single settings file object for the process and turns its results into lists of messages
 * for the caller to show. OpenSettingsFile must come first. Until then, and after
 * CloseSettingsFile, reads fall back to the built-in record and saves return a message.
 * StoreChoice is pointed at the open store here and redrawn at start-up.
 */
#include "settings/MainSettingsStore.h"

#include "palette/PaletteState.h"

std::unique_ptr<TSettingsFile> SettingsFile;
TSettingChoice StoreChoice{};

namespace {
constexpr const char* FileErrorCaption = "File Error";
}  // namespace

TNameList* SettingsStore() { return SettingsFile ? &SettingsFile->Store() : nullptr; }

std::uint16_t SettingsCount() { return SettingsFile ? SettingsFile->Count() : 0; }

std::vector<TFileMessage> OpenSettingsFile(const std::string& path,
                                           const std::function<bool(const TFileMessage&)>& tellFirst) {
  TSettingsOpen opened = TSettingsFile::Open(path, tellFirst);
  // File is always set, so it is used unchecked below. The choice is rebuilt after this line
  // because its Strings must be the new store's handle.
  SettingsFile = std::move(opened.File);
  StoreChoice = TSettingChoice{};
  StoreChoice.Strings = SettingsFile->Store().Handle();
  return std::move(opened.Messages);
}

std::vector<TFileMessage> ReadSetting(std::uint16_t index, TSettings& record) {
  std::vector<TFileMessage> messages;
  TSettingsResult read;
  if (SettingsFile)
    read = SettingsFile->ReadSetting(index, record, PaletteList);
  else
    read.Message = "The settings file is not open";
  if (!read.Ok) {
    messages.push_back({read.Message + "\rUsing the built-in default setting", FileErrorCaption});
    // A failed read leaves the record as it was, so it is replaced whole and its palette bound as
    // a stored one's would be.
    record = BuiltInSettings();
    BindPalette(record, PaletteList);
  }
  return messages;
}

std::vector<TFileMessage> WriteSetting(std::uint16_t index, const TSettings& record) {
  if (!SettingsFile) return {{"The settings file is not open\rThe setting was not saved", FileErrorCaption}};
  TSettingsResult written = SettingsFile->WriteSetting(index, record);
  // Tests the text, not Ok, so a note on a successful save is shown too.
  if (written.Message.empty()) return {};
  return {{written.Message, FileErrorCaption}};
}

std::vector<TFileMessage> AppendSetting(std::string_view name, const TSettings& record, std::uint16_t& index) {
  if (!SettingsFile) return {{"The settings file is not open\rThe setting was not saved", FileErrorCaption}};
  TSettingsResult appended = SettingsFile->AppendSetting(name, record);
  if (!appended.Ok) return {{appended.Message, FileErrorCaption}};
  // Set only on success; after a failure the caller's index keeps its value.
  index = appended.Index;
  if (!appended.Message.empty()) return {{appended.Message, FileErrorCaption}};  // a note on the save
  return {};
}

std::vector<TFileMessage> ChooseStartSetting(TSettings& record) {
  TNameList* store = SettingsStore();
  if (!store || store->Count() == 0) {
    record = BuiltInSettings();
    BindPalette(record, PaletteList);
    return {};
  }
  StoreChoice = RandomChoice(*store);
  return ReadSetting(StoreChoice.Selection, record);
}

void CloseSettingsFile() {
  if (SettingsFile) SettingsFile->Close();
  SettingsFile.reset();
}
