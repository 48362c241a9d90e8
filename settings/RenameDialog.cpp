#include "settings/RenameDialog.h"

#include "platform/controls/ControlMessages.h"
#include "platform/controls/Dialog.h"

const ResponseTable<TRenameDialog, TCentredDialog> TRenameDialog::Responses{
    {OnCommand(IDYES), &TRenameDialog::YesPressed},
    {OnCommand(IDNO), &TRenameDialog::NoPressed},
};

std::string RenameQuestion(std::string_view storedName, std::string_view enteredName) {
  std::string text = "Press Yes to overwrite \r";
  text += storedName;
  text += "\rwith \r";
  text += enteredName;
  text += "\r\rPress No to add a new setting \r";
  text += enteredName;
  return text;
}

TRenameDialog::TRenameDialog(TWindowsObject* parent, const char* resourceName, const char* message)
    : TCentredDialog(parent, resourceName), Message(message) {}

void TRenameDialog::SetupWindow() {
  TCentredDialog::SetupWindow();
  SendDlgItemMessage(HWindow, IdRenameText, WM_SETTEXT, 0, PtrParam(Message ? Message : ""));
}

void TRenameDialog::YesPressed(TMessage&) { EndDlg(IDYES); }
void TRenameDialog::NoPressed(TMessage&) { EndDlg(IDNO); }
