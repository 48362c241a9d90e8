// quorbs44: the full-screen ring animation.
#include "platform/win/Host.h"
#include "resources/Catalog.h"
#include "settings/SettingsDialog.h"
#include "shell/RingsWindow.h"
#include "shell/StartUp.h"

int main() {
  RegisterResourceCatalog(ProgramResources());
  SetHostMode(HostMode::FullScreen);
  RunSettingsDialog = ExecSettingsDialog;
  return RunQuorbits();
}
