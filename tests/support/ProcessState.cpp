/*
 * Resets each layer's globals in turn: what holds files, palettes or windows is released through
 * its own calls, while plain values are overwritten with freshly initialised ones.
 */
#include "tests/support/ProcessState.h"

#include "engine/Random.h"
#include "objects/TNameList.h"
#include "palette/PaletteState.h"
#include "platform/gdi/HardwarePalette.h"
#include "platform/win/Host.h"
#include "settings/MainSettingsStore.h"
#include "shell/ShellOptions.h"

void ResetProcessState() {
  CloseSettingsFile();
  StoreChoice = TSettingChoice{};
  DeletePalette();
  PaletteList.FreeAll();
  LogPalette = LOGPALETTE{};
  LastColour = 0;
  ShutdownWindowSystem();
  ResetHardwarePalette();
  ResetRandomState();
  ShellOptions = TShellOptions{};
}
