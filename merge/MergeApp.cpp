/*
 * Builds the merge window for the first instance and runs its loop; a later start finds the
 * running window by the same class name and raises it instead.
 */
#include "merge/MergeApp.h"

#include <cstdio>

#include "merge/MergeWindow.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

const char* TMergeApp::InstanceClassName() const { return MergeClassName; }

void TMergeApp::InitMainWindow() {
  if (!IsFirstInstance()) return;
  auto window = std::make_unique<TMergeWindow>(nullptr, MergeDialogName);
  window->StartFiles[MergeSource] = StartSource;
  window->StartFiles[MergeDestination] = StartDestination;
  MainWindow = std::move(window);
}

int RunMergeTool(TMergeApp& app) {
  app.Start();
  if (!app.IsFirstInstance()) {
    // Tested before Status because a later start has no window by design and still exits with 0.
    BringWindowToTop(FindWindow(MergeClassName, nullptr));
    std::fprintf(stderr, "o_merge is already running on this display; it has been raised\n");
    return 0;
  }
  if (app.Status < 0) return 1;  // the window could not be made (a message went to stderr)
  int code = app.Run();
  app.MainWindow.reset();
  return code;
}
