// --preset NAME: the start-up choice of one named stored setting instead of a random one.
//
//   std::optional<int> index = FindPreset(*SettingsStore(), "Spiral galaxy");
//   std::string names = PresetNames(*SettingsStore());    // "\"A\", \"B\""
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "objects/TNameList.h"
#include "settings/SettingsFileFormat.h"
#include "record/Settings.h"

// The index of the setting named exactly `name` (names are compared case-sensitively).
std::optional<int> FindPreset(const TNameList& store, const std::string& name);
// The stored names, each in double quotes, separated by ", ".
std::string PresetNames(const TNameList& store);

// Points StoreChoice at setting `name` and reads it into record. A name that is not
// stored is an error naming the stored ones: in screen-saver mode a message (the record
// becomes the built-in default), otherwise it goes to standard error and the program
// ends with 2 (TFatalStop), as a bad command-line value does.
std::vector<TFileMessage> ChoosePresetSetting(const std::string& name, TSettings& record, bool saverMode);
