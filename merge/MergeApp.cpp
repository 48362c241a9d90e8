#include "merge/MergeApp.h"

#include "merge/MergeWindow.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

bool IsFirstInstance = false;

const char* TMergeApp::InstanceClassName() const { return MergeClassName; }

void TMergeApp::InitApplication() {
  ::IsFirstInstance = true;
  TApplication::InitApplication();
}

void TMergeApp::InitMainWindow() {
  if (::IsFirstInstance) MainWindow = std::make_unique<TMergeWindow>(nullptr, MergeDialogName);
}

int RunMergeTool(TMergeApp& app) {
  IsFirstInstance = false;
  app.Start();
  if (IsFirstInstance) {
    app.Run();
    app.MainWindow.reset();
  } else {
    BringWindowToTop(FindWindow(MergeClassName, nullptr));
  }
  return 0;
}
