// TApplication: the program object. It starts the program's main window, runs the
// message loop with the idle action, and runs modal dialogs.
//
//   TRingsApp app("Quorbits from Far-Away");
//   app.Start();                       // InitApplication (first instance only), InitInstance
//   if (app.IsFirstInstance()) app.Run();    // until the quit message; returns its exit code
//
// Start is separate from the constructor because it calls the program's overrides
// (InitApplication, InitMainWindow), which a C++ constructor cannot reach.
#pragma once

#include <memory>
#include <string>

#include "objects/TDialog.h"
#include "objects/TObject.h"
#include "objects/TWindowsObject.h"
#include "platform/win/Messages.h"

class TApplication : public TObject {
 public:
  explicit TApplication(const char* name);
  // Done: destroys the main window (when the program has not done so already).
  ~TApplication() override;

  std::string Name;
  std::unique_ptr<TWindowsObject> MainWindow;
  int Status = 0;  // the exit code of the last Run; -1 when the main window could not be made

  // Calls InitApplication when no earlier instance of the program runs (no other process
  // has a window of InstanceClassName() open, or ChecksOtherInstances() is false), then
  // InitInstance.
  void Start();
  // True when Start found no earlier instance.
  bool IsFirstInstance() const { return firstInstance_; }

  // The class name that identifies a running instance; the default is the application's
  // name (the main program's window class carries the same name).
  virtual const char* InstanceClassName() const { return Name.c_str(); }
  // False for a run that must not look for an earlier instance (a screen saver's).
  virtual bool ChecksOtherInstances() const { return true; }
  // First-instance set-up; the default does nothing.
  virtual void InitApplication() {}
  // InitMainWindow, then makes MainWindow (when there is one) and shows it with its
  // ShowCommand. A main window that cannot be made is dropped and Status becomes -1.
  virtual void InitInstance();
  // Sets MainWindow; the default leaves it empty.
  virtual void InitMainWindow() {}
  // Called whenever the message queue is empty; true asks to be called again at once,
  // false lets the loop wait for the next message. The default waits.
  virtual bool IdleAction() { return false; }

  // The message loop: runs until the quit message and returns its exit code (also kept in
  // Status). Modeless dialogs and a dialog main window get the dialog keys. Returns
  // Status at once when there is no main window.
  int Run();
  bool IsRunning() const { return running_; }

  // Runs a dialog modally and returns its end code: 1 OK, 2 Cancel, or the code given to
  // EndDlg. 2 when the dialog cannot be made, and also when it ends without a code (a
  // quit message ended its loop). The dialog object is destroyed in every case.
  int ExecDialog(std::unique_ptr<TDialog> dialog);
  // Makes a window object's window (TWindow::Create, TDialog::Create ...); false when it
  // cannot be made. Ownership stays with the caller.
  bool MakeWindow(TWindowsObject& window);

 private:
  bool ProcessAppMsg(MSG& msg);

  bool firstInstance_ = false;
  bool running_ = false;
};

// The application object of the program (set by the constructor; one at a time).
extern TApplication* Application;
