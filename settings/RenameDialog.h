// TRenameDialog: asks, when a typed name differs from the chosen entry's, whether to
// overwrite that entry under the new name (Yes, 6), add a new entry (No, 7) or give up
// (Cancel, 2).
//
//   std::string text = RenameQuestion("Alpha", "Beta");
//   int code = Application->ExecDialog(std::make_unique<TRenameDialog>(this, "dlg_rename", text.c_str()));
#pragma once

#include <string>
#include <string_view>

#include "objects/TCentredDialog.h"
#include "resources/RenameDialogIds.h"

// The question's text: seven lines parted by carriage returns.
std::string RenameQuestion(std::string_view storedName, std::string_view enteredName);

class TRenameDialog : public TCentredDialog {
 public:
  // message: owned by the caller, alive while the dialog runs.
  TRenameDialog(TWindowsObject* parent, const char* resourceName, const char* message);

  const char* Message;

  void SetupWindow() override;
  void YesPressed(TMessage& msg);
  void NoPressed(TMessage& msg);

  const TResponseTable& GetResponseTable() const override { return Responses; }
  static const ResponseTable<TRenameDialog, TCentredDialog> Responses;
};
