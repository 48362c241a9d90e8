// "dlg_load_save" and "dlg_rename". One load/save template serves both modes: load mode
// removes the name field and the short list, save mode removes the tall list, so the
// two lists and the name field share their place on purpose. Their texts and the
// load/save caption are placeholders that set-up replaces.
#include "platform/controls/Dialog.h"
#include "resources/Catalog.h"
#include "resources/LoadSaveDialogIds.h"
#include "resources/RenameDialogIds.h"
#include "resources/TemplateParts.h"

using namespace parts;

namespace {

constexpr DWORD NameList = Shown | WS_GROUP | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;

}  // namespace

const DialogTemplate& LoadSaveDialogTemplate() {
  static const DialogTemplate t{
      .Name = "dlg_load_save",
      .X = 0,
      .Y = 0,
      .Cx = 163,
      .Cy = 233,
      .Style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SYSMODAL,
      .ClassName = "bordlg",
      .Caption = "Settings",
      .Controls =
          {
              Shade(4, 5, 154, 195),
              {"edit", "", IdNameEdit, 11, 12, 139, 12, Shown | WS_GROUP | WS_TABSTOP | WS_BORDER | ES_LEFT},
              {"listbox", "", IdSaveList, 11, 28, 139, 157, NameList},  // save mode
              {"listbox", "", IdLoadList, 11, 12, 139, 166, NameList},  // load mode
              Static("Select a setting", IdLoadSavePrompt, 12, 186, 138, 8, SS_CENTER),
              Button(IDOK, "OK", 93, 204, 36, 24, BS_DEFPUSHBUTTON),
              Button(IDCANCEL, "Cancel", 33, 204, 36, 24),
          },
  };
  return t;
}

const DialogTemplate& RenameDialogTemplate() {
  static const DialogTemplate t{
      .Name = "dlg_rename",
      .X = 0,
      .Y = 0,
      .Cx = 158,
      .Cy = 118,
      .Style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SYSMODAL,
      .ClassName = "bordlg",
      .Caption = "You have entered a new name",
      .Controls =
          {
              Shade(4, 5, 150, 72),
              Static("Overwrite the selected setting, or add a new one?", IdRenameText, 9, 12, 140, 58,
                     SS_CENTER | SS_NOPREFIX),  // the question; names may hold an '&'
              Shade(4, 81, 150, 33),
              Button(IDYES, "Yes", 14, 85, 36, 24, BS_DEFPUSHBUTTON),
              Button(IDNO, "No", 61, 85, 36, 24),
              Button(IDCANCEL, "Cancel", 108, 85, 36, 24),
          },
  };
  return t;
}
