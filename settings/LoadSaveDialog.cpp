/*
 * Runs both modes over one set of child objects. The constructor makes objects for both lists and
 * the name field, and SetupWindow destroys the windows the mode does not use before the base class
 * set-up. List reports then copy the selected name into the caller's choice, which must outlive
 * the dialog because it is reached through the transfer buffer.
 */
#include "settings/LoadSaveDialog.h"

#include <cstring>

#include "platform/controls/ControlMessages.h"
#include "platform/win/Window.h"

char EnteredName[32] = {};

const ResponseTable<TLoadSaveDialog, TCentredDialog> TLoadSaveDialog::Responses{
    {OnNotify(IdLoadList), &TLoadSaveDialog::LoadListNotify},
    {OnNotify(IdSaveList), &TLoadSaveDialog::SaveListNotify},
};

TLoadSaveDialog::TLoadSaveDialog(TWindowsObject* parent, const char* resourceName, const char* caption,
                                 const char* prompt, TSettingChoice& choice)
    : TCentredDialog(parent, resourceName), IsSave(caption && std::strcmp(caption, SaveCaption) == 0),
      Caption(caption ? caption : ""), Prompt(prompt ? prompt : "") {
  // The choice holds the data of one list only, so the prompt, the name field and the other mode's
  // list are all taken out of the transfer.
  NewChild<TStatic>(this, IdLoadSavePrompt, 32)->DisableTransfer();
  SetTransferBuffer(choice);
  LoadList = NewChild<TDragListBox>(this, IdLoadList);
  SaveList = NewChild<TDragListBox>(this, IdSaveList);
  NameEdit = NewChild<TEdit>(this, IdNameEdit, 32);
  NameEdit->DisableTransfer();
  (IsSave ? LoadList : SaveList)->DisableTransfer();
}

void TLoadSaveDialog::SetupWindow() {
  if (IsSave) {
    DestroyWindow(GetDlgItem(HWindow, IdLoadList));
  } else {
    DestroyWindow(GetDlgItem(HWindow, IdSaveList));
    DestroyWindow(GetDlgItem(HWindow, IdNameEdit));
  }
  SetWindowText(HWindow, Caption.c_str());
  SendDlgItemMessage(HWindow, IdLoadSavePrompt, WM_SETTEXT, 0, PtrParam(Prompt.c_str()));
  TCentredDialog::SetupWindow();

  // Called by hand so that Name and the name field agree with the initial selection before the
  // user has clicked anything.
  TMessage none{};
  TDragListBox* list = IsSave ? SaveList : LoadList;
  if (IsSave)
    SaveListNotify(none);
  else
    LoadListNotify(none);
  // Selection 14 puts item 4 at the top, while 10 or less leaves the list unscrolled. The
  // no-choice value is ruled out first because it is not an index.
  if (Choice().Selection != NoSettingChoice && Choice().Selection > LoadSaveScrollFrom)
    list->Send(LB_SETTOPINDEX, static_cast<WPARAM>(Choice().Selection - LoadSaveScrollFrom));
}

bool TLoadSaveDialog::CanClose() {
  if (IsSave) GetWindowText(NameEdit->HWindow, EnteredName, sizeof EnteredName);
  return true;
}

void TLoadSaveDialog::CopySelectedName(const TDragListBox& list) {
  char name[32];
  // A negative result means no name was fetched, and the choice keeps the one it had.
  if (list.GetSelString(name, 31) >= 0) std::memcpy(Choice().Name, name, sizeof name);
}

void TLoadSaveDialog::LoadListNotify(TMessage&) { CopySelectedName(*LoadList); }

void TLoadSaveDialog::SaveListNotify(TMessage&) {
  CopySelectedName(*SaveList);
  char name[32];
  std::memcpy(name, Choice().Name, sizeof name);
  // Name is a fixed field that may be full to its last byte, so the copy is ended here before it
  // is used as a string.
  name[31] = 0;
  NameEdit->SetText(name);
}
