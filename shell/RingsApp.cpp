/*
 * Ties the application's start, idle steps and end to the window and the shared tables. The
 * destructor calls Done again, and built_ keeps the tables from being freed twice.
 */
#include "shell/RingsApp.h"

#include "engine/FixedMath.h"
#include "palette/PalettePaths.h"
#include "palette/PaletteState.h"
#include "shell/ShellOptions.h"
#include "shell/UserMessages.h"

TRingsApp::~TRingsApp() { Done(); }

const char* TRingsApp::InstanceClassName() const {
  return ShellOptions.SaverMode ? RingsSaverClassName : RingsClassName;
}

bool TRingsApp::ChecksOtherInstances() const { return !ShellOptions.SaverMode && !ShellOptions.Recording; }

void TRingsApp::InitMainWindow() {
  if (!IsFirstInstance()) return;
  BuildTables();
  built_ = true;
  PaletteList.FreeAll();
  // The list must exist before the window, whose constructor loads a palette.
  if (!BuildPaletteList(PaletteList)) FatalStop({{NoPaletteFilesText, PaletteErrorCaption}});
  PaletteHandle = HPALETTE();
  MainWindow = std::make_unique<TRingsWindow>(nullptr, RingsCaption);
}

bool TRingsApp::IdleAction() {
  bool again = RingsWindow() ? RingsWindow()->IdleStep() : false;
  return AfterIdle ? AfterIdle(again) : again;
}

void TRingsApp::Done() {
  // The window goes first, as its painting and idle step use the palette.
  MainWindow.reset();
  if (!built_) return;
  built_ = false;
  DeletePalette();
  FreeTables();
}
