/*
 * Ties dialog objects to windows made by the dialog manager. Execute and CreateModeless park the
 * object under a key and pass that key as the creation parameter; StdDlgProc finds it again at
 * WM_INITDIALOG, attaches the window and runs set-up. Later messages go straight to the attached
 * object. Modeless windows are also listed until WM_DESTROY, so the message loop can offer them
 * dialog keys.
 */
#include "objects/TDialog.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/win/Window.h"

const ResponseTable<TDialog, TWindowsObject> TDialog::Responses{
    {OnCommand(IDOK), &TDialog::Ok},
    {OnCommand(IDCANCEL), &TDialog::Cancel},
};

namespace {

// Dialog objects waiting for their WM_INITDIALOG, by the key passed as its parameter.
std::unordered_map<LPARAM, TDialog*>& Pending() {
  static std::unordered_map<LPARAM, TDialog*> pending;
  return pending;
}

LPARAM lastKey = 0;

LPARAM AddPending(TDialog* dialog) {
  do {
    // Keys run from 1 to 0x7FFFFFFF and then restart at 1; the loop skips those still waiting.
    lastKey = lastKey >= 0x7FFFFFFF ? 1 : lastKey + 1;
  } while (Pending().count(lastKey) != 0);
  Pending()[lastKey] = dialog;
  return lastKey;
}

std::vector<HWND>& Modeless() {
  static std::vector<HWND> windows;
  return windows;
}

void ForgetModeless(HWND hwnd) {
  auto& list = Modeless();
  list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
}

}  // namespace

const std::vector<HWND>& ModelessDialogWindows() { return Modeless(); }

TDialog::TDialog(TWindowsObject* parent, const char* resourceName)
    : TWindowsObject(parent), ResourceName(resourceName ? resourceName : "") {}

TDialog::TDialog(TWindowsObject* parent, const DialogTemplate& dialogTemplate)
    : TWindowsObject(parent), Template(&dialogTemplate) {}

BOOL TDialog::StdDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  TWindowsObject* object = GetObjectPtr(dialog);
  if (!object && message == WM_INITDIALOG) {
    auto found = Pending().find(lParam);
    if (found == Pending().end()) return 0;
    TDialog* self = found->second;
    // Removed before set-up runs, so a key is claimed once.
    Pending().erase(found);
    self->Attach(dialog);
    self->ownsWindow_ = true;
    if (!self->IsModal) Modeless().push_back(dialog);
    self->SetupWindow();
    return 1;  // the dialog manager puts the focus on the first tab stop
  }
  // Messages that arrive before WM_INITDIALOG have no object yet and are left to the dialog
  // manager.
  if (!object) return 0;
  if (message == WM_DESTROY) ForgetModeless(dialog);
  TMessage msg{dialog, message, wParam, lParam};
  object->HandleMessage(msg);
  // DefWndProc sets Defaulted; returning 0 then asks the dialog manager for its default handling.
  if (msg.Defaulted) return 0;
  SetDialogResult(dialog, msg.Result);
  return 1;
}

int TDialog::Execute() {
  IsModal = true;
  LPARAM key = AddPending(this);
  int code = Template ? DialogBoxIndirectParam(*Template, OwnerWindow(), StdDlgProc, key)
                      : DialogBoxParam(ResourceName.c_str(), OwnerWindow(), StdDlgProc, key);
  // Drops the key if no WM_INITDIALOG claimed it, so no pointer to this object lingers.
  Pending().erase(key);
  IsModal = false;
  return code;
}

bool TDialog::CreateModeless() {
  if (HWindow) return true;
  IsModal = false;
  LPARAM key = AddPending(this);
  HWND made = Template ? CreateDialogIndirectParam(*Template, OwnerWindow(), StdDlgProc, key)
                       : CreateDialogParam(ResourceName.c_str(), OwnerWindow(), StdDlgProc, key);
  Pending().erase(key);
  // A handle alone is not enough: HWindow must match, which shows that the object was attached and
  // still is.
  return made && HWindow == made;
}

bool TDialog::Create() { return CreateModeless(); }

void TDialog::EndDlg(int code) {
  if (!HWindow) return;
  if (IsModal) {
    EndDialog(HWindow, code);
  } else {
    HWND hwnd = HWindow;
    // A modeless dialog has no caller waiting, so code is dropped.
    DestroyWindow(hwnd);
  }
}

void TDialog::Ok(TMessage&) {
  // A refused close returns before the transfer, leaving the buffer untouched.
  if (!CanClose()) return;
  TransferData(TF_GETDATA);
  EndDlg(IDOK);
}

void TDialog::Cancel(TMessage&) { EndDlg(IDCANCEL); }

void TDialog::DefWndProc(TMessage& msg) {
  msg.Defaulted = true;
  msg.Result = 0;
}
