// TLoadSaveDialog: the list of stored settings, in two modes from one template. Load
// mode shows a tall list and returns the chosen entry; save mode shows a shorter list
// under a name field, so the user can pick an entry to overwrite or type a new name.
// The mode follows the caption. The dialog reads and writes only its TSettingChoice
// (Strings, Selection, Name); the settings dialog acts on the result.
//
//   auto dialog = std::make_unique<TLoadSaveDialog>(this, "dlg_load_save", SaveCaption,
//                                                   SavePrompt, Choice);
//   if (Application->ExecDialog(std::move(dialog)) == IDOK) ... Choice, EnteredName ...
#pragma once

#include <string>

#include "objects/TCentredDialog.h"
#include "objects/TDragListBox.h"
#include "objects/TEdit.h"
#include "objects/TStatic.h"
#include "resources/LoadSaveDialogIds.h"
#include "record/Settings.h"

inline constexpr const char* LoadCaption = "Load Settings Dialog !!!";
inline constexpr const char* LoadPrompt = "Select a setting";
inline constexpr const char* SaveCaption = "Save Settings Dialog";
inline constexpr const char* SavePrompt = "Enter a name (new/existing)";

// Once the selection lies past this many items the list scrolls to show it.
constexpr int LoadSaveScrollFrom = 10;

// The text of the name field when a save-mode dialog last closed with OK (at most 31
// characters and a terminator).
extern char EnteredName[32];

class TLoadSaveDialog : public TCentredDialog {
 public:
  TLoadSaveDialog(TWindowsObject* parent, const char* resourceName, const char* caption, const char* prompt,
                  TSettingChoice& choice);

  TDragListBox* LoadList;
  TDragListBox* SaveList;
  TEdit* NameEdit;
  bool IsSave;
  std::string Caption;
  std::string Prompt;

  // Removes the controls of the other mode, sets caption and prompt, fills the list and
  // shows the chosen entry.
  void SetupWindow() override;
  // Save mode: the name field's text becomes EnteredName.
  bool CanClose() override;

  // Any report of a list: its selected name goes into the choice's Name (save mode: and
  // into the name field).
  void LoadListNotify(TMessage& msg);
  void SaveListNotify(TMessage& msg);

  const TResponseTable& GetResponseTable() const override { return Responses; }
  static const ResponseTable<TLoadSaveDialog, TCentredDialog> Responses;

 private:
  TSettingChoice& Choice() { return *static_cast<TSettingChoice*>(TransferBuffer); }
  void CopySelectedName(const TDragListBox& list);
};
