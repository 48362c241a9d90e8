// TMergeApp: the merge tool's application object. Only the first instance gets a window;
// a second start raises the running tool's window and ends.
//
//   TMergeApp app;
//   return RunMergeTool(app);
#pragma once

#include <string>

#include "objects/TApplication.h"

// The template of the tool's window.
inline constexpr const char* MergeDialogName = "DLG_MERGE";

class TMergeApp : public TApplication {
 public:
  TMergeApp() : TApplication("Orvo Merge") {}

  // Running instances are told apart by the window's class.
  const char* InstanceClassName() const override;
  // The merge window, for the first instance only, opening StartFiles when given.
  void InitMainWindow() override;

  std::string StartSource, StartDestination;
};

// The main block: starts app; the first instance runs its loop until the window closes,
// a later one brings the running window to the top. Returns the exit code: the loop's
// (0 when the window closed, non-zero when the loop was ended from outside: the display
// went away, a termination signal), or 1 when the window could not be made.
int RunMergeTool(TMergeApp& app);
