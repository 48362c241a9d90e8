#include "settings/RenameDialog.h"

#include "platform/controls/ControlMessages.h"
#include "platform/controls/Dialog.h"
#include "platform/controls/DialogUnits.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

const ResponseTable<TRenameDialog, TCentredDialog> TRenameDialog::Responses{
    {OnCommand(IDYES), &TRenameDialog::YesPressed},
    {OnCommand(IDNO), &TRenameDialog::NoPressed},
};

namespace {
// Inside the frame at (4, 5, 150 x 72), dialog units.
constexpr RECT QuestionArea{9, 7, 149, 76};
}  // namespace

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
  // The question has seven lines, one more than the template's text area holds in our
  // font: the area takes the whole height inside its frame.
  RECT area = QuestionArea;
  MapDialogRect(HWindow, &area);
  MoveWindow(GetDlgItem(HWindow, IdRenameText), area.left, area.top, area.Width(), area.Height(), false);
  SendDlgItemMessage(HWindow, IdRenameText, WM_SETTEXT, 0, PtrParam(Message ? Message : ""));
}

void TRenameDialog::YesPressed(TMessage&) { EndDlg(IDYES); }
void TRenameDialog::NoPressed(TMessage&) { EndDlg(IDNO); }
