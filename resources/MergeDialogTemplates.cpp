// The merge tool's windows: "DLG_MERGE", its main window (window class "dlg_merge"), and
// the file-open dialog, template 32520, holding the standard file-open control ids.
#include "platform/commdlg/FileOpenDialogIds.h"
#include "platform/controls/Dialog.h"
#include "resources/Catalog.h"
#include "resources/MergeDialogIds.h"
#include "resources/TemplateParts.h"

using namespace parts;

namespace {

constexpr DWORD List = Shown | WS_GROUP | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
constexpr DWORD Combo = Shown | WS_GROUP | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

ControlTemplate PushButton(int id, const char* text, int x, int y, int cx, int cy) {
  return {"button", text, id, x, y, cx, cy, Shown | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON};
}

}  // namespace

const DialogTemplate& MergeDialogTemplate() {
  static const DialogTemplate t{
      .Name = "DLG_MERGE",
      .X = 9,
      .Y = 31,
      .Cx = 306,
      .Cy = 210,
      .Style = WS_POPUP | WS_VISIBLE | WS_CAPTION,  // no system menu: OK ends the tool
      .ClassName = "dlg_merge",
      .Caption = "Orvo Merge V1.0",
      .Controls =
          {
              Shade(4, 5, 299, 168, SHADE_GROUP, 101),
              Label("Selected setting is copied from left to right when 'copy' is clicked", 11, 8, 286, SS_CENTER, 102),
              PushButton(IdSelectSource, "Select source settings file", 9, 20, 107, 14),
              Shade(118, 27, 15, 1, SHADE_HDIP, 107),
              PushButton(IdCopySetting, "Copy", 134, 20, 40, 14),
              Shade(176, 27, 13, 1, SHADE_HDIP, 107),
              PushButton(IdSelectDestination, "Select destination settings file", 191, 20, 107, 14),
              {"listbox", "", IdSourceList, 9, 40, 139, 127, List},
              {"listbox", "", IdDestList, 158, 40, 139, 127, List},
              Shade(4, 175, 299, 32, SHADE_FRAME | SHADE_GROUP, 103),
              // The labels show file paths, so an '&' in them is shown, not taken as a prefix.
              Label("No input file selected", 9, 186, 124, SS_LEFT | SS_NOPREFIX, IdSourceLabel),
              Button(IDOK, "OK", 136, 178, 36, 24, BS_DEFPUSHBUTTON),
              Label("No output file selected", 177, 186, 120, SS_RIGHT | SS_NOPREFIX, IdDestLabel),
          },
  };
  return t;
}

const DialogTemplate& FileOpenDialogTemplate() {
  static const DialogTemplate t{
      .Id = FILEOPENORD,
      .X = 0,
      .Y = 0,
      .Cx = 280,
      .Cy = 194,
      .Style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME,
      .ClassName = "bordlg",
      .Caption = "Open",
      .Controls =
          {
              // File name and files on the left, the folder and its sub-folders beside them.
              Shade(4, 4, 218, 118),
              Static("File &Name:", stc3, 10, 9, 100, 8, SS_LEFT),
              {"edit", "", edt1, 10, 19, 100, 12, Shown | WS_GROUP | WS_TABSTOP | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL},
              {"listbox", "", lst1, 10, 35, 100, 82, List},
              Static("&Directories:", -1, 116, 9, 100, 8, SS_LEFT),
              Static("", stc1, 116, 21, 100, 8, SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS),  // the current folder
              {"listbox", "", lst2, 116, 35, 100, 82, List},
              // File types and the roots to start from.
              Shade(4, 126, 218, 64),
              Static("List Files of &Type:", stc2, 10, 131, 100, 8, SS_LEFT),
              {"combobox", "", cmb1, 10, 141, 100, 48, Combo},
              Static("Dri&ves:", stc4, 116, 131, 100, 8, SS_LEFT),
              {"combobox", "", cmb2, 116, 141, 100, 48, Combo},
              Button(IDOK, "OK", 232, 8, 36, 24, BS_DEFPUSHBUTTON),
              Button(IDCANCEL, "Cancel", 232, 36, 36, 24),
              Button(pshHelp, "&Help", 232, 64, 36, 24, BS_PUSHBUTTON, Hidden),
              Check(chx1, "&Read Only", 226, 96, 50, Hidden),
          },
  };
  return t;
}
