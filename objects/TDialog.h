// TDialog: a dialog object made from a dialog template, run modally (Execute, usually
// through TApplication::ExecDialog) or modelessly (Create).
//
//   auto dialog = std::make_unique<TRenameDialog>(this, "dlg_rename", text);
//   int code = Application->ExecDialog(std::move(dialog));  // 6, 7 or 2
//
// Button 1 (OK) asks CanClose, then reads the controls into the transfer buffer
// (TransferData(TF_GETDATA)) and ends the dialog with 1; button 2 (Cancel, also Escape)
// ends it with 2. A derived class answers other buttons in its own response table.
#pragma once

#include <string>
#include <vector>

#include "objects/TWindowsObject.h"
#include "platform/controls/Dialog.h"

class TDialog : public TWindowsObject {
 public:
  TDialog(TWindowsObject* parent, const char* resourceName);
  // A dialog from a template the caller keeps alive (made in code rather than found by name).
  TDialog(TWindowsObject* parent, const DialogTemplate& dialogTemplate);

  std::string ResourceName;
  const DialogTemplate* Template = nullptr;  // used instead of ResourceName when set
  bool IsModal = false;

  // Runs the dialog modally and returns its end code; -1 when it cannot be made (a
  // missing template). The window is gone afterwards; the object stays.
  virtual int Execute();
  // Makes the dialog modeless (shown when the template says so); false when it cannot be
  // made. The application's loop gives it the dialog keys.
  bool Create() override;
  // Ends the dialog with `code`: a modal one returns it from Execute, a modeless one
  // closes its window.
  void EndDlg(int code);

  void Ok(TMessage& msg);
  void Cancel(TMessage& msg);

  // The dialog manager's default handling (DefDlgProc) takes over.
  void DefWndProc(TMessage& msg) override;

  const TResponseTable& GetResponseTable() const override { return Responses; }
  static const ResponseTable<TDialog, TWindowsObject> Responses;

  // The dialog procedure of every dialog object.
  static BOOL StdDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // The owner's window handle (the parent object's window, or none).
  HWND OwnerWindow() const { return Parent ? Parent->HWindow : HWND(); }
  // Makes the modeless dialog window; used by Create.
  bool CreateModeless();
};

// The windows of the modeless dialogs alive now (the application gives them the dialog
// manager's keys).
const std::vector<HWND>& ModelessDialogWindows();
