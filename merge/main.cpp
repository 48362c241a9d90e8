// o_merge: copies named settings from one settings file into another.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "merge/MergeApp.h"
#include "merge/MergeCommandLine.h"
#include "platform/FileSizeLimit.h"
#include "platform/TerminalText.h"
#include "platform/win/Host.h"
#include "resources/Catalog.h"

namespace {

// A relative file name is the caller's: the launcher starts the tool in the user's data
// folder and says in QUORBS_CALLER_FOLDER where it was started from.
std::string FromCaller(const std::string& path) {
  const char* caller = std::getenv("QUORBS_CALLER_FOLDER");
  if (path.empty() || path[0] == '/' || !caller || caller[0] != '/') return path;
  return (std::filesystem::path(caller) / path).string();
}

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();  // a write past ulimit -f fails with EFBIG and is reported
  TMergeCommandLine line = ParseMergeCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (line.Action) {
    case TMergeCommandLine::Help: std::fputs(MergeUsageText().c_str(), stdout); return 0;
    case TMergeCommandLine::Version: std::fputs(MergeVersionText().c_str(), stdout); return 0;
    case TMergeCommandLine::Usage:
      std::fprintf(stderr, "o_merge: %s\n%s", PrintableText(line.Error).c_str(), MergeUsageText().c_str());
      return 2;
    case TMergeCommandLine::Run: break;
  }
  RegisterResourceCatalog(ProgramResources());
  SetHostMode(HostMode::Window);  // an ordinary window, sized to the tool's dialog
  int code = 0;
  {
    TMergeApp app;
    app.StartSource = FromCaller(line.Source);
    app.StartDestination = FromCaller(line.Destination);
    code = RunMergeTool(app);
  }
  ShutdownWindowSystem();
  return code;
}
