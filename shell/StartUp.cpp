/*
 * Runs the program from module start-up to the final release. RunQuorbits prepares the modules,
 * cursors and about picture, then hands control to a TRingsApp inside its own block. A TFatalStop
 * thrown while the application starts or runs becomes the exit code, and the clean-up below it
 * still happens.
 */
#include "shell/StartUp.h"

#include <algorithm>
#include <cstdio>

#include "about/AboutPicture.h"
#include "about/IntervalTimer.h"
#include "engine/Random.h"
#include "palette/PalettePaths.h"
#include "palette/PaletteState.h"
#include "platform/FileHelpers.h"
#include "platform/PlainFile.h"
#include "platform/win/Cursor.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "settings/MainSettingsStore.h"
#include "shell/ProgramCursors.h"
#include "shell/RingsApp.h"
#include "shell/ShellOptions.h"
#include "shell/UserMessages.h"

std::uint32_t MixedSeed(std::uint32_t seed) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15u;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  z ^= z >> 31;
  return static_cast<std::uint32_t>(z >> 32);
}

void SeedRandomStart() {
  if (ShellOptions.Seed)
    SeedRandom(MixedSeed(*ShellOptions.Seed));
  else
    SeedFromClock();
}

void StartRandomSource(TRandomSource& source) {
  source.RandomStartup();
  if (!ShellOptions.Seed) return;
  // As RandomStartup does from the clock: the Gaussian source's seed from the uniform one.
  source.SeedRandom(MixedSeed(*ShellOptions.Seed));
  // Drawn after the reseeding above, so one --seed fixes the Gaussian sequence as well.
  source.SetRan1Seed(-static_cast<std::int32_t>(source.RandomInt(256)));
}

void ModuleStartup() {
  StartRandomSource(ProgramRandom());
  // The dialog support needs no start-up of its own.
  TPathsResult paths = InitPaths();
  if (!paths.Ok) ShowMessage({paths.Message, "Error"});
  PaletteList.FreeAll();
  TimerStartup();
}

void LoadAboutPicture(const std::string& fileName) {
  TPictureRead read = ReadAboutPicture(fileName, AboutPicture);
  if (read.Fault != TPictureFault::None) ShowMessage({AboutPictureMessage(FileNameOf(fileName), read), "File Error"});
}

int RunQuorbits(const TRunHooks& hooks) {
  ModuleStartup();
  if (hooks.AfterModules) hooks.AfterModules();
  RegisterProgramCursors();
  HCURSOR before = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  if (!ShellOptions.Recording) LoadAboutPicture();  // a recording opens no about box
  SeedRandomStart();
  int code = 0;
  {
    // The block destroys the application before the settings file is closed and the palette list
    // emptied.
    TRingsApp app(RingsAppName);
    app.AfterIdle = hooks.AfterIdle;
    try {
      app.Start();
      SetCursor(before);
      if (app.IsFirstInstance()) {
        if (hooks.BeforeRun) hooks.BeforeRun(app);
        // A negative Status skips the message loop and gives exit code 1.
        code = app.Status < 0 ? 1 : app.Run();
      } else {
        // With --monitor the class name includes the monitor, so that monitor's copy is raised.
        BringWindowToTop(FindWindow(RingsInstanceClass(), nullptr));
        std::fprintf(stderr, "quorbs44 is already running on this display; it has been raised\n");
      }
    } catch (const TFatalStop& stop) {
      // A stop inside Start skips the SetCursor after it, which would leave the wait cursor
      // showing.
      SetCursor(before);
      code = stop.ExitCode;
    }
    // Reached after a normal end, a second instance and a fatal stop alike.
    app.Done();
  }
  CloseSettingsFile();
  PaletteList.FreeAll();
  return code;
}
