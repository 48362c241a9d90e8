// o_merge: copies named settings from one settings file into another.
#include "merge/MergeApp.h"
#include "platform/FileSizeLimit.h"
#include "platform/win/Host.h"
#include "resources/Catalog.h"

int main() {
  IgnoreFileSizeSignal();  // a write past ulimit -f fails with EFBIG and is reported
  RegisterResourceCatalog(ProgramResources());
  SetHostMode(HostMode::Window);  // an ordinary window, sized to the tool's dialog
  int code = 0;
  {
    TMergeApp app;
    code = RunMergeTool(app);
  }
  ShutdownWindowSystem();
  return code;
}
