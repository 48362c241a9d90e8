/*
 * Builds the dialog's controls from a table and moves values between them and the caller's record,
 * which is itself the transfer buffer. Loading runs from the chosen entry to the record and then
 * to the controls; saving runs from the controls to the record and then to the file. Choice is
 * this dialog's working copy, and StoreChoice takes it over once a load or save has gone far
 * enough to be remembered. The two speed bars are linked, so code that resets them follows a fixed
 * order.
 */
#include "settings/SettingsDialog.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "about/AboutDialog.h"
#include "objects/TApplication.h"
#include "objects/TCheckBox.h"
#include "objects/TRadioButton.h"
#include "palette/PaletteState.h"
#include "platform/commdlg/WinHelp.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/MessageBox.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "settings/LoadSaveDialog.h"
#include "settings/RenameDialog.h"
#include "settings/MainSettingsStore.h"
#include "settings/SettingsControls.h"

const ResponseTable<TSettingsDialog, TCentredDialog> TSettingsDialog::Responses{
    {OnCommand(IdLoadSettings), &TSettingsDialog::LoadSettings},
    {OnCommand(IdSaveSettings), &TSettingsDialog::SaveSettings},
    {OnCommand(IdShowAbout), &TSettingsDialog::ShowAbout},
    {OnCommand(IdKillProgram), &TSettingsDialog::KillProgram},
    {OnCommand(IdZeroSides), &TSettingsDialog::ZeroSides},
    {OnCommand(IdZeroRotation), &TSettingsDialog::ZeroRotation},
    {OnCommand(IdShowHelp), &TSettingsDialog::ShowHelp},
    {OnMessage(WM_ENTERIDLE), &TSettingsDialog::WMEnterIdle},
};

namespace {
void ShowMessages(const std::vector<TFileMessage>& messages) {
  for (const TFileMessage& m : messages) MessageBox(HWND(), m.Text.c_str(), m.Caption.c_str(), MB_OK);
}
}  // namespace

int ExecSettingsDialog(HWND owner, TSettings& record) {
  return Application->ExecDialog(std::make_unique<TSettingsDialog>(GetObjectPtr(owner), "dlg_settings", record));
}

TSettingsDialog::TSettingsDialog(TWindowsObject* parent, const char* resourceName, TSettings& record)
    : TCentredDialog(parent, resourceName), Choice(StoreChoice) {
  // The buffer is the caller's record, not a copy, and Record() casts it back, so the record must
  // outlive the dialog.
  SetTransferBuffer(&record, SettingsTransferSize);
  for (const TSettingControl& c : SettingControls) {
    switch (c.Kind) {
      case TSettingKind::Scroll: NewChild<TScrollBar>(this, c.Id); break;
      case TSettingKind::Check: NewChild<TCheckBox>(this, c.Id); break;
      case TSettingKind::Radio: NewChild<TRadioButton>(this, c.Id); break;
      case TSettingKind::UpperSpeed: MaxSpeedBar = NewChild<TLinkedScrollBar>(this, c.Id, true); break;
      case TSettingKind::LowerSpeed: MinSpeedBar = NewChild<TLinkedScrollBar>(this, c.Id, false); break;
      case TSettingKind::PaletteListBox: PaletteBox = NewChild<TListBox>(this, c.Id); break;
    }
  }
  // Linked after the loop, when both bars exist whatever their order in the table. The table must
  // hold both speed kinds, as neither pointer is checked.
  MaxSpeedBar->SetPartner(MinSpeedBar);
  MinSpeedBar->SetPartner(MaxSpeedBar);
}

void TSettingsDialog::SetupWindow() {
  TCentredDialog::SetupWindow();
  SetWindowText(HWindow, SettingsCaption);
  CentreOnFrame(IdProgramIcon, IdIconFrame);
  // Selection 3 leaves the list unscrolled; selection 10 asks for item 7 at the top, which puts
  // the chosen one on the fourth line.
  const auto selection = static_cast<std::uint16_t>(Record().PaletteChoice.Selection);
  if (selection > PaletteScrollFrom)
    PaletteBox->Send(LB_SETTOPINDEX, static_cast<WPARAM>(selection - PaletteScrollFrom));
}

void TSettingsDialog::CentreOnFrame(int iconId, int frameId) {
  HWND icon = GetDlgItem(HWindow, iconId);
  HWND frame = GetDlgItem(HWindow, frameId);
  if (!icon || !frame) return;
  RECT iconRect, frameRect;
  GetWindowRect(icon, &iconRect);
  GetWindowRect(frame, &frameRect);
  POINT corner{static_cast<std::int16_t>(frameRect.left), static_cast<std::int16_t>(frameRect.top)};
  // GetWindowRect gives screen coordinates, but SetWindowPos places a child in its parent's client
  // coordinates, so the frame's corner is converted first. Sizes need no conversion: a 32 wide
  // icon in a 60 wide frame starts 14 to the right of that corner.
  MapWindowPoints(HWND(), HWindow, &corner, 1);
  const int x = corner.x + (frameRect.Width() - iconRect.Width()) / 2;
  const int y = corner.y + (frameRect.Height() - iconRect.Height()) / 2;
  SetWindowPos(icon, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TSettingsDialog::SetBar(int id, int position) {
  // An id whose object is not a scroll bar is passed over silently.
  if (auto* bar = dynamic_cast<TScrollBar*>(GetObjectPtr(GetDlgItem(HWindow, id)))) bar->SetPosition(position);
}

void TSettingsDialog::LoadSettings(TMessage&) {
  auto dialog = std::make_unique<TLoadSaveDialog>(this, "dlg_load_save", LoadCaption, LoadPrompt, Choice);
  if (Application->ExecDialog(std::move(dialog)) != IDOK) return;
  // A failed read still fills the record, with the built-in default, so the controls are refreshed
  // below in either case.
  ShowMessages(ReadSetting(Choice.Selection, Record()));
  // Both speed bars to 0 first, so the stored pair is taken whatever the bars showed.
  MaxSpeedBar->SetPosition(0);
  // The upper bar is set both before and after this one because the two are partners; ZeroRotation
  // uses the same sequence.
  MinSpeedBar->SetPosition(0);
  MaxSpeedBar->SetPosition(0);
  // Without this the controls would keep the old values, and the next transfer out of them would
  // overwrite the loaded record.
  TransferData(TF_SETDATA);
  StoreChoice = Choice;
}

// The list's selection alone is not enough for a save: BindPalette looks the palette up by name
// when the entry is read again, so a stale name would bring back the earlier palette.
void TSettingsDialog::NamePalette() {
  const int selection = Record().PaletteChoice.Selection;
  if (selection >= 0 && selection < PaletteList.Count())
    CopyName(Record().PaletteName, PaletteList.Text(selection));
}

void TSettingsDialog::SaveSettings(TMessage&) {
  auto dialog = std::make_unique<TLoadSaveDialog>(this, "dlg_load_save", SaveCaption, SavePrompt, Choice);
  if (Application->ExecDialog(std::move(dialog)) != IDOK) return;
  // Fetches the current edits before either way of saving; until then the record may lag behind
  // the controls.
  TransferData(TF_GETDATA);
  // The comparison is case-sensitive, so "alpha" typed over "Alpha" counts as a new name and leads
  // to the question.
  if (std::strncmp(Choice.Name, EnteredName, sizeof EnteredName) != 0) {
    SaveUnderNewName();
    return;
  }
  TNameList* store = SettingsStore();
  // Must precede WriteSetting, which takes the entry's name from the store item and not from a
  // parameter.
  if (std::string* item = store ? store->At(Choice.Selection) : nullptr) *item = EnteredName;
  CopyName(Choice.Name, EnteredName);
  StoreChoice = Choice;
  NamePalette();
  ShowMessages(WriteSetting(Choice.Selection, Record()));
}

void TSettingsDialog::SaveUnderNewName() {
  TNameList* store = SettingsStore();
  const std::string stored = store ? std::string(store->Text(Choice.Selection)) : std::string();
  // Kept in a local because the dialog holds only a pointer to the text, which has to last until
  // ExecDialog returns.
  const std::string question = RenameQuestion(stored, EnteredName);
  const int answer = Application->ExecDialog(std::make_unique<TRenameDialog>(this, "dlg_rename", question.c_str()));
  // Leaves the store, the file and both choices unchanged; the record already has the edits from
  // the controls.
  if (answer == IDCANCEL) return;
  NamePalette();
  if (answer == IDYES) {
    // Renames the entry in place: the index stays the same, and the write below stores the new
    // name with the record.
    if (std::string* item = store ? store->At(Choice.Selection) : nullptr) *item = EnteredName;
    CopyName(Choice.Name, EnteredName);
    ShowMessages(WriteSetting(Choice.Selection, Record()));
  } else if (answer == IDNO) {
    // Appended at the end of the file as it is now: entries another program added since
    // the store was read are kept, and the store learns their names.
    if (!SettingsFile) return;
    TSettingsResult appended = SettingsFile->AppendSetting(EnteredName, Record());
    // Shown before Ok is tested, since a successful append can carry a note as well. A failed one
    // returns with Choice and StoreChoice untouched.
    if (!appended.Message.empty()) MessageBox(HWND(), appended.Message.c_str(), "File Error", MB_OK);
    if (!appended.Ok) return;
    CopyName(Choice.Name, EnteredName);
    // The index comes from the result, not from the old count: with 8 names listed and 2 entries
    // added by another program meanwhile, the new setting is number 10.
    Choice.Selection = appended.Index;
  }
  StoreChoice = Choice;
}

void TSettingsDialog::ShowAbout(TMessage&) {
  Application->ExecDialog(std::make_unique<TAboutDialog>(this, "dlg_about", LastColour));
}

// Only posts the quit message; the handler returns normally, and no edits are transferred here.
void TSettingsDialog::KillProgram(TMessage&) { PostQuitMessage(0); }

void TSettingsDialog::ZeroSides(TMessage&) {
  for (int k = 0; k < 10; ++k) SetBar(IdSideWeight(k), 0);
}

// Moves the bars only. The record keeps its old values until the next transfer from the controls,
// as with ZeroSides.
void TSettingsDialog::ZeroRotation(TMessage&) {
  SetBar(IdRotationAmplitude, 0);
  SetBar(IdRotationFrequency, 0);
  SetBar(IdRotationPrecession, 0);
  SetBar(IdMaxSpeed, 0);
  SetBar(IdMinSpeed, 0);
  SetBar(IdMaxSpeed, 0);
  SetBar(IdRotationChangeFrequency, 2);
}

void TSettingsDialog::ShowHelp(TMessage&) { WinHelp(HWindow, HelpFileName, HELP_INDEX, 0); }

// For a dialog, WM_ENTERIDLE carries the idle dialog's window handle in lParam. The timer message
// is sent, not posted, so it is handled before this returns.
void TSettingsDialog::WMEnterIdle(TMessage& msg) { SendMessage(HWND(msg.LParamLo()), WM_TIMER, 0, 0); }
