/*
 * Looks up a stored setting by name and loads it, with a fallback that depends on the mode.
 * ChoosePresetSetting uses FindPreset for the lookup and PresetNames for the error text;
 * StoreChoice changes only when the name is found.
 */
#include "shell/PresetChoice.h"

#include <cstdio>
#include <cstring>

#include "palette/PaletteState.h"
#include "platform/TerminalText.h"
#include "settings/MainSettingsFile.h"
#include "settings/MainSettingsStore.h"
#include "shell/UserMessages.h"

std::optional<int> FindPreset(const TNameList& store, const std::string& name) {
  // Of several settings with the same name, the first is taken.
  for (int i = 0; i < store.Count(); ++i)
    if (store.Text(i) == name) return i;
  return std::nullopt;
}

std::string PresetNames(const TNameList& store) {
  std::string names;
  for (int i = 0; i < store.Count(); ++i) {
    if (i) names += ", ";
    names += "\"" + std::string(store.Text(i)) + "\"";
  }
  return names;
}

std::vector<TFileMessage> ChoosePresetSetting(const std::string& name, TSettings& record, bool saverMode) {
  TNameList* store = SettingsStore();
  std::optional<int> index = store ? FindPreset(*store, name) : std::nullopt;
  if (index) {
    StoreChoice.Strings = store->Handle();
    StoreChoice.Selection = static_cast<std::uint16_t>(*index);
    // Clearing first and copying one byte less than the size keeps the name zero-terminated; a
    // longer one is cut.
    std::memset(StoreChoice.Name, 0, sizeof StoreChoice.Name);
    std::strncpy(StoreChoice.Name, name.c_str(), sizeof StoreChoice.Name - 1);
    return ReadSetting(static_cast<std::uint16_t>(*index), record);
  }
  const std::string known = store && store->Count() ? PresetNames(*store) : "none";
  const std::string text = "there is no setting \"" + name + "\"; the stored settings are: " + known;
  if (!saverMode) {
    std::fprintf(stderr, "quorbs44: --preset: %s\n", PrintableText(text).c_str());
    // The throw leaves the function, so the built-in fallback below is reached only in saver mode.
    throw TFatalStop{2};
  }
  record = BuiltInSettings();
  BindPalette(record, PaletteList);
  return {TFileMessage{text + "; the built-in setting is used", "--preset"}};
}
