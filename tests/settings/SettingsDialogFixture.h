// A settings dialog on a settings file of its own (eight presets in a temporary folder)
// and a palette list of twelve names, run through its real controls by a script.
#pragma once

#include <memory>
#include <string>

#include "palette/PaletteState.h"
#include "settings/SettingsControls.h"
#include "settings/SettingsDialog.h"
#include "settings/MainSettingsStore.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TempFolder.h"

class SettingsDialogTest : public ScriptedDialogTest {
 protected:
  void SetUp() override {
    ScriptedDialogTest::SetUp();
    PaletteList.FreeAll();
    for (int i = 0; i < 12; ++i) PaletteList.Add("pal" + std::to_string(i) + ".pal");
    OpenFile();
    Record = BuiltInSettings();
    Record.PaletteChoice.Strings = PaletteList.Handle();
  }
  void TearDown() override {
    CloseSettingsFile();
    PaletteList.FreeAll();
    ScriptedDialogTest::TearDown();
  }
  void OpenFile() {
    CloseSettingsFile();
    OpenSettingsFile(Path());
  }
  std::string Path() const { return Folder / "Quorbs44.sav"; }

  // Runs the settings dialog on Record.
  int Run() { return Application->ExecDialog(std::make_unique<TSettingsDialog>(nullptr, "dlg_settings", Record)); }

  TempFolder Folder;
  TSettings Record{};
};
