#include "merge/MergeWindow.h"

#include <cstring>

#include "merge/FileOpenDialog.h"
#include "platform/controls/MessageBox.h"
#include "platform/win/Icon.h"
#include "platform/win/MessageQueue.h"

namespace {
constexpr UINT OpenStartFilesMessage = WM_USER + 1;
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
  SourceLabel->DisableTransfer();
  DestLabel = NewChild<TStatic>(this, IdDestLabel, 32);
  DestLabel->DisableTransfer();
  for (int side : {MergeSource, MergeDestination}) {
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
  for (TMergeSide side : {MergeSource, MergeDestination})
    if (!StartFiles[side].empty()) Show(Files.ChooseFile(side, FileChosenBase, StartFiles[side]), side);
}

void TMergeWindow::SelectSource(TMessage&) { SelectFile(MergeSource); }

void TMergeWindow::SelectDestination(TMessage&) { SelectFile(MergeDestination); }

void TMergeWindow::SelectFile(TMergeSide side) {
  std::string path;
  int result = RunFileOpenDialog(this, path);
  Show(Files.ChooseFile(side, result, path), side);
}

void TMergeWindow::CopySetting(TMessage&) {
  Show(Files.CopySetting(SourceList->GetSelIndex(), DestList->GetCount()), MergeDestination);
}

void TMergeWindow::Show(const TMergeStep& step, TMergeSide side) {
  if (step.Label) (side == MergeSource ? SourceLabel : DestLabel)->SetText(step.Label->c_str());
  if (step.Reload) TransferData(TF_SETDATA);
  if (step.SelectDestination >= 0) DestList->SetSelIndex(step.SelectDestination);
  if (step.SelectSource >= 0) SourceList->SetSelIndex(step.SelectSource);
  for (const TFileMessage& m : step.Messages) MessageBox(HWND(), m.Text.c_str(), m.Caption.c_str(), MB_OK);
}
