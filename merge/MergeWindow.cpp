/*
 * Connects the merge dialog's controls to Files. The button handlers, and the posted message that
 * opens the start files, get a TMergeStep from Files and pass it to Show, which applies it to the
 * labels, lists and message boxes. The lists are filled through Choices, whose string handles come
 * from the name lists in Files, so a reload is one transfer of that buffer.
 */
#include "merge/MergeWindow.h"

#include <cstring>

#include "merge/FileOpenDialog.h"
#include "merge/PathLabel.h"
#include "platform/controls/MessageBox.h"
#include "platform/win/Icon.h"
#include "platform/win/MessageQueue.h"

namespace {
// Of the program's own numbers: the lists' drag reports and the dialog manager's
// messages, which the window's table also sees, use WM_USER and above.
constexpr UINT OpenStartFilesMessage = WM_APP;
}  // namespace

const ResponseTable<TMergeWindow, TDialog> TMergeWindow::Responses{
    {OnMessage(OpenStartFilesMessage), &TMergeWindow::OpenStartFiles},
    {OnCommand(IdSelectSource), &TMergeWindow::SelectSource},
    {OnCommand(IdSelectDestination), &TMergeWindow::SelectDestination},
    {OnCommand(IdCopySetting), &TMergeWindow::CopySetting},
};

TMergeWindow::TMergeWindow(TWindowsObject* parent, const char* resourceName) : TDlgWindow(parent, resourceName) {
  SetTransferBuffer(Choices);
  SourceList = NewChild<TDragListBox>(this, IdSourceList);
  DestList = NewChild<TDragListBox>(this, IdDestList);
  SourceLabel = NewChild<TStatic>(this, IdSourceLabel, 32);
  // Choices has entries for the two lists alone, so both labels stay out of the transfer.
  SourceLabel->DisableTransfer();
  DestLabel = NewChild<TStatic>(this, IdDestLabel, 32);
  DestLabel->DisableTransfer();
  for (int side : {MergeSource, MergeDestination}) {
    // Zeroing comes first, or it would wipe the two fields set below.
    std::memset(&Choices[side], 0, sizeof Choices[side]);
    Choices[side].Strings = Files.Names(static_cast<TMergeSide>(side)).Handle();
    Choices[side].Selection = NoSettingChoice;
  }
}

void TMergeWindow::GetWindowClass(WNDCLASS& wc) {
  TDlgWindow::GetWindowClass(wc);
  wc.hIcon = LoadIcon(ProgramInstance(), MergeIconName);
}

void TMergeWindow::SetupWindow() {
  TDlgWindow::SetupWindow();
  PostMessage(HWindow, OpenStartFilesMessage, 0, 0);  // taken once the window is shown
}

void TMergeWindow::OpenStartFiles(TMessage&) {
  // Once only: after this the files are the user's to change.
  for (TMergeSide side : {MergeSource, MergeDestination}) {
    // Emptied before Show can put up a message box, so a repeated message finds nothing left to
    // open.
    std::string path = std::move(StartFiles[side]);
    StartFiles[side].clear();
    if (!path.empty()) Show(Files.ChooseFile(side, FileChosenBase, path), side);
  }
}

void TMergeWindow::SelectSource(TMessage&) { SelectFile(MergeSource); }

void TMergeWindow::SelectDestination(TMessage&) { SelectFile(MergeDestination); }

void TMergeWindow::SelectFile(TMergeSide side) {
  std::string path;
  // Cancel and failure also go on to ChooseFile, which tells them apart by result.
  int result = RunFileOpenDialog(this, path);
  Show(Files.ChooseFile(side, result, path), side);
}

void TMergeWindow::CopySetting(TMessage&) {
  // The side matters to Show only for a Label, which a copy step never sets.
  Show(Files.CopySetting(SourceList->GetSelIndex(), DestList->GetCount()), MergeDestination);
}

void TMergeWindow::Show(const TMergeStep& step, TMergeSide side) {
  if (step.Label) {
    TStatic* label = side == MergeSource ? SourceLabel : DestLabel;
    label->SetText(PathLabelFor(label->HWindow, *step.Label).c_str());
  }
  if (step.Reload) TransferData(TF_SETDATA);
  // Selecting must follow the transfer, which resets both selections. An index of -1 leaves a list
  // alone, so a failed copy keeps the user's selection.
  if (step.SelectDestination >= 0) DestList->SetSelIndex(step.SelectDestination);
  if (step.SelectSource >= 0) SourceList->SetSelIndex(step.SelectSource);
  for (const TFileMessage& m : step.Messages) MessageBox(HWND(), m.Text.c_str(), m.Caption.c_str(), MB_OK);
}
