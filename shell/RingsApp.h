// TRingsApp: the main program's application object. Only the first instance gets a main
// window; InitMainWindow builds the tables and the palette list first, and Done releases
// what it built, in the reverse order.
//
//   TRingsApp app(RingsAppName);
//   app.Start();
//   if (app.IsFirstInstance()) { app.Run(); app.Done(); }
#pragma once

#include <functional>

#include "objects/TApplication.h"
#include "shell/RingsWindow.h"

inline constexpr const char* RingsAppName = "Quorbits from Far-Away";

class TRingsApp : public TApplication {
 public:
  explicit TRingsApp(const char* name) : TApplication(name) {}
  ~TRingsApp() override;

  const char* InstanceClassName() const override;
  // Not in screen-saver mode (a saver runs beside the program and beside other savers),
  // nor while recording (which shows nothing).
  bool ChecksOtherInstances() const override;
  // Tables, palette list (none found: a message and TFatalStop), no palette yet, the window.
  void InitMainWindow() override;
  // The main window's IdleStep (false when there is none), then AfterIdle when set.
  bool IdleAction() override;
  // Releases the main window, the palette, the pens and the tables. Runs once.
  void Done();

  TRingsWindow* RingsWindow() const { return static_cast<TRingsWindow*>(MainWindow.get()); }

  // Called after every idle step with its result, which it may change (the tests drive
  // and stop the program through it).
  std::function<bool(bool)> AfterIdle;

 private:
  bool built_ = false;
};
