// TSettingsDialog: the big dialog where the user shapes the animation. Every control
// edits one field of the caller's TSettings (the table in SettingsControls.h; the ids are
// named in resources/SettingsDialogIds.h). OK hands the record back, Cancel discards the
// edits. Load and Save read and write the settings file at once through the load/save
// and rename dialogs; About opens the about box and keeps it animating; F1 (command 998)
// opens the help file.
//
//   TSettings copy = Settings;
//   if (Application->ExecDialog(std::make_unique<TSettingsDialog>(this, "dlg_settings", copy)) == IDOK)
//     ... take copy; its PaletteName is the caller's to update ...
#pragma once

#include "objects/TCentredDialog.h"
#include "objects/TLinkedScrollBar.h"
#include "objects/TListBox.h"
#include "resources/SettingsDialogIds.h"
#include "record/Settings.h"

inline constexpr const char* SettingsCaption = "Quorbits from Far-Away : Version 4.4";
inline constexpr const char* HelpFileName = "Quorbs44.hlp";

// Once the palette selection lies past this many items the list scrolls to show it.
constexpr int PaletteScrollFrom = 3;

// Runs the settings dialog modally on record, owned by the window object of `owner`
// (none when it has none), and returns its end code: IDOK when the record holds the
// edited values, else IDCANCEL.
int ExecSettingsDialog(HWND owner, TSettings& record);

class TSettingsDialog : public TCentredDialog {
 public:
  // record: the caller's; the dialog's controls transfer its first 266 bytes, Load
  // replaces it whole.
  TSettingsDialog(TWindowsObject* parent, const char* resourceName, TSettings& record);

  TSettingChoice Choice;  // the load/save dialogs' record; starts as StoreChoice
  TLinkedScrollBar* MaxSpeedBar = nullptr;
  TLinkedScrollBar* MinSpeedBar = nullptr;
  TListBox* PaletteBox = nullptr;

  void SetupWindow() override;

  void LoadSettings(TMessage& msg);
  void SaveSettings(TMessage& msg);
  void ShowAbout(TMessage& msg);
  void KillProgram(TMessage& msg);
  void ZeroSides(TMessage& msg);
  void ZeroRotation(TMessage& msg);
  void ShowHelp(TMessage& msg);
  // An owned modal dialog has nothing to do: it gets a WM_TIMER (the about box draws
  // its next frame on it; the others ignore it).
  void WMEnterIdle(TMessage& msg);

  const TResponseTable& GetResponseTable() const override { return Responses; }
  static const ResponseTable<TSettingsDialog, TCentredDialog> Responses;

 private:
  TSettings& Record() { return *static_cast<TSettings*>(TransferBuffer); }
  // Sets the thumb of scroll bar id through its object (clamped into its range).
  void SetBar(int id, int position);
  // Puts the palette list's choice into the record's PaletteName (kept when the
  // selection names no palette).
  void NamePalette();
  // Saving under a name that differs from the chosen entry's: asks whether to rename
  // it or add a new one, and does so.
  void SaveUnderNewName();
  void CentreOnFrame(int iconId, int frameId);
};
