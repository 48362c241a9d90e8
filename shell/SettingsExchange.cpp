// The settings dialog exchange: a left click runs the settings dialog on a copy of the
// window's settings; OK rebuilds everything that depends on them.
#include <cstdio>
#include <string>

#include "palette/PaletteCycle.h"
#include "palette/PaletteState.h"
#include "palette/Pens.h"
#include "platform/controls/Dialog.h"
#include "platform/win/Paint.h"
#include "settings/MainSettingsFile.h"
#include "shell/RingsWindow.h"
#include "shell/ShellOptions.h"
#include "shell/UserMessages.h"

void TRingsWindow::WMLButtonDown(TMessage&) {
  if (ShellOptions.SaverMode) return;  // a saver opens no dialogs
  DialogSettings = Settings;
  const int result = RunSettingsDialog ? RunSettingsDialog(HWindow, DialogSettings) : IDCANCEL;
  if (result == IDOK) ApplyDialogSettings();
  InvalidateRect(HWindow, nullptr, true);
}

void TRingsWindow::ApplyDialogSettings() {
  const std::string oldName = Settings.PaletteName;
  RingSet.reset();
  Settings = DialogSettings;  // the record in force, in the engine state
  Running = true;
  ResetCycle(Settings.PaletteCycling.Position);
  BuildSidesTable();
  // A selection outside the palette list names no file: the palette in force stays.
  const int selection = Settings.PaletteChoice.Selection;
  const bool known = selection >= 0 && selection < PaletteList.Count();
  const std::string newName = known ? std::string(PaletteList.Text(selection)) : oldName;
  DeletePens(Engine.PenTable);
  if (newName != oldName) {
    std::snprintf(Settings.PaletteName, sizeof Settings.PaletteName, "%s", newName.c_str());
    TPaletteLoad loaded = LoadPalette(LogPalette, PaletteHandle, Engine.NumColours, newName);
    if (loaded.Fatal) FatalStop(loaded.Messages);
    ShowMessages(loaded.Messages);
  } else if (!known) {
    Settings.PaletteChoice.Selection = static_cast<std::int16_t>(FindName(PaletteList, oldName));
  }
  MakePens();
  RingSet = std::make_unique<TRingSet>(Engine);
  SetCursorFromSettings();
}
