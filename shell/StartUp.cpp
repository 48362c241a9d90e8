#include "shell/StartUp.h"

#include <algorithm>

#include "about/AboutPicture.h"
#include "about/IntervalTimer.h"
#include "engine/Random.h"
#include "palette/PalettePaths.h"
#include "platform/FileHelpers.h"
#include "palette/PaletteState.h"
#include "platform/PlainFile.h"
#include "platform/win/Cursor.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "settings/SettingsStore.h"
#include "shell/ProgramCursors.h"
#include "shell/RingsApp.h"
#include "shell/UserMessages.h"

void ModuleStartup() {
  RandomStartup();
  // The dialog support needs no start-up of its own.
  TPathsResult paths = InitPaths();
  if (!paths.Ok) ShowMessage({paths.Message, "Error"});
  PaletteList.FreeAll();
  TimerStartup();
}

void LoadAboutPicture(const std::string& fileName) {
  AboutPicture.fill(0);
  if (FileExists(fileName)) {
    // Only a plain file is read (a pipe of that name cannot hang the start); a short
    // file fills only the start, anything else leaves the picture empty.
    if (auto bytes = ReadPlainFile(fileName, AboutPicture.size()))
      std::copy(bytes->begin(), bytes->end(), AboutPicture.begin());
    return;
  }
  ShowMessage({"Could not find Quorbs44.bit\rYou will get some random rubbish in the about box", "File Error"});
  for (std::uint8_t& cell : AboutPicture) {
    int product = 1;
    for (int draw = 0; draw < 6; ++draw) product *= RandomInt(2);
    cell = static_cast<std::uint8_t>(product);
  }
}

int RunQuorbits(const TRunHooks& hooks) {
  ModuleStartup();
  if (hooks.AfterModules) hooks.AfterModules();
  RegisterProgramCursors();
  HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  LoadAboutPicture();
  SeedFromClock();
  int code = 0;
  {
    TRingsApp app(RingsAppName);
    app.AfterIdle = hooks.AfterIdle;
    try {
      app.Start();
      SetCursor(before);
      if (app.IsFirstInstance()) {
        if (hooks.BeforeRun) hooks.BeforeRun(app);
        code = app.Status < 0 ? 1 : app.Run();
      } else {
        BringWindowToTop(FindWindow(RingsClassName, nullptr));
      }
    } catch (const TFatalStop& stop) {
      SetCursor(before);
      code = stop.ExitCode;
    }
    app.Done();
  }
  CloseSettingsFile();
  PaletteList.FreeAll();
  return code;
}
