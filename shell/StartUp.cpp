#include "shell/StartUp.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "about/AboutPicture.h"
#include "about/IntervalTimer.h"
#include "engine/Random.h"
#include "palette/PalettePaths.h"
#include "palette/PaletteState.h"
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
    // Opened without blocking and read only when it is a plain file, so that a pipe or
    // a device of that name cannot hang the start; a short file fills only the start.
    int fd = open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
      std::size_t done = 0;
      while (done < AboutPicture.size()) {
        ssize_t got = read(fd, AboutPicture.data() + done, AboutPicture.size() - done);
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
      }
    }
    if (fd >= 0) close(fd);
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
  IsFirstInstance = false;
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
      if (IsFirstInstance) {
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
