// o_merge: copies named settings from one settings file into another.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "merge/MergeApp.h"
#include "merge/MergeCommandLine.h"
#include "platform/FileHelpers.h"
#include "platform/FileSizeLimit.h"
#include "platform/OptionErrors.h"
#include "platform/win/Host.h"
#include "resources/Catalog.h"

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();  // a write past ulimit -f fails with EFBIG and is reported
  TMergeCommandLine line = ParseMergeCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.Action) {
    case TMergeCommandLine::Help: std::fputs(MergeUsageText().c_str(), stdout); return 0;
    case TMergeCommandLine::Version: std::fputs(MergeVersionText().c_str(), stdout); return 0;
    case TMergeCommandLine::Usage:
      std::fputs(UsageErrorLines("o_merge", line.Error).c_str(), stderr);
      return 2;
    case TMergeCommandLine::Run: break;
  }
  RegisterResourceCatalog(ProgramResources());
  SetHostMode(HostMode::Window);  // an ordinary window, sized to the tool's dialog
  int code = 0;
  {
    TMergeApp app;
    app.StartSource = FromCallerFolder(line.Source);
    app.StartDestination = FromCallerFolder(line.Destination);
    code = RunMergeTool(app);
  }
  ShutdownWindowSystem();
  return code;
}
