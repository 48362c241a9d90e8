// TDlgWindow: a dialog used as a main window (the merge tool's window). Its template
// names a window class of its own, which TDlgWindow registers with the dialog
// manager's default procedure before it makes the dialog.
//
//   class TMergeWindow : public TDlgWindow {
//     const char* GetClassName() const override { return "dlg_merge"; }
//   };
//   app.MainWindow = std::make_unique<TMergeWindow>(nullptr, "dlg_merge");
#pragma once

#include "objects/TDialog.h"

class TDlgWindow : public TDialog {
 public:
  TDlgWindow(TWindowsObject* parent, const char* resourceName);

  const char* GetClassName() const override { return "TDlgWindow"; }
  // The dialog procedure, the grey dialog background and an arrow cursor.
  void GetWindowClass(WNDCLASS& wc) override;
  // Registers the class, then makes the dialog modeless.
  bool Create() override;
};
