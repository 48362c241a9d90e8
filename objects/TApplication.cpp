/*
 * Runs the program from start to exit code. Start settles whether this is the first instance, then
 * InitInstance makes and shows the main window; Run pumps messages until the loop ends. Modeless
 * dialogs see a message before normal dispatch does.
 */
#include "objects/TApplication.h"

#include "platform/controls/DialogManager.h"
#include "platform/win/ModalLoop.h"
#include "platform/win/SingleInstance.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

TApplication* Application = nullptr;

TApplication::TApplication(const char* name) : Name(name ? name : "") { Application = this; }

TApplication::~TApplication() {
  // The window goes while Application is still set, so its clean-up can still reach the program
  // object.
  MainWindow.reset();
  if (Application == this) Application = nullptr;
}

void TApplication::Start() {
  // The search is skipped when ChecksOtherInstances is false, and the run then counts as first.
  firstInstance_ = !ChecksOtherInstances() || !IsOtherInstanceRunning(InstanceClassName());
  if (firstInstance_) InitApplication();
  InitInstance();
}

void TApplication::InitInstance() {
  InitMainWindow();
  if (!MainWindow) return;
  if (!MakeWindow(*MainWindow)) {
    MainWindow.reset();
    Status = -1;
    return;
  }
  ShowWindow(MainWindow->HWindow, MainWindow->ShowCommand);
}

bool TApplication::MakeWindow(TWindowsObject& window) { return window.Create() && window.HWindow; }

bool TApplication::ProcessAppMsg(MSG& msg) {
  // A copy: a key may close a dialog and change the list.
  std::vector<HWND> dialogs = ModelessDialogWindows();
  for (HWND dialog : dialogs)
    if (IsWindow(dialog) && IsDialogMessage(dialog, &msg)) return true;
  return false;
}

int TApplication::Run() {
  // After a failed InitInstance this returns its -1.
  if (!MainWindow || !MainWindow->HWindow) return Status;
  running_ = true;
  Status = RunMessageLoop([this] { return IdleAction(); }, [this](MSG& msg) { return ProcessAppMsg(msg); });
  running_ = false;
  return Status;
}

int TApplication::ExecDialog(std::unique_ptr<TDialog> dialog) {
  if (!dialog) return IDCANCEL;
  int code = dialog->Execute();
  dialog.reset();
  // Zero and negative codes become IDCANCEL, so -1 comes back as 2.
  return code > 0 ? code : IDCANCEL;
}
