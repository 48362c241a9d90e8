// o_merge's command line: --help, --version, and optionally the two settings files to
// open at start, SOURCE then DEST. Pure, as the main program's parser is.
//
//   TMergeCommandLine line = ParseMergeCommandLine({"old.sav", "Quorbs44.sav"});
#pragma once

#include <string>
#include <vector>

struct TMergeCommandLine {
  enum TAction { Run, Help, Version, Usage };
  TAction Action = Run;
  std::string Error;                // for Usage: what was wrong
  std::string Source, Destination;  // empty: chosen in the window
  bool X11 = false;                 // --x11: the X11 host even on a Wayland desktop
};

TMergeCommandLine ParseMergeCommandLine(const std::vector<std::string>& args);
std::string MergeUsageText();
std::string MergeVersionText();
