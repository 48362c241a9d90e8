#include "tests/support/ProcessState.h"

#include "engine/EngineInputs.h"
#include "engine/Random.h"
#include "objects/TNameList.h"
#include "palette/PaletteState.h"
#include "platform/gdi/HardwarePalette.h"
#include "platform/win/Host.h"
#include "settings/MainSettingsStore.h"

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
  ResetEngineInputs();
}
