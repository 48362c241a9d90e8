// quorbs44: the full-screen ring animation.
#include "platform/FileSizeLimit.h"
#include "platform/win/Host.h"
#include "resources/Catalog.h"
#include "settings/SettingsDialog.h"
#include "shell/RingsWindow.h"
#include "shell/StartUp.h"

int main() {
  IgnoreFileSizeSignal();  // a write past ulimit -f fails with EFBIG and is reported
  RegisterResourceCatalog(ProgramResources());
  SetHostMode(HostMode::FullScreen);
  RunSettingsDialog = ExecSettingsDialog;
  return RunQuorbits();
}
