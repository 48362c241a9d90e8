// A dialog that shows every grey 3-D control, for looking at them on a real display.
//
//   controls_demo               the demo dialog
//   controls_demo dlg_settings  any dialog template of the resources, by name
//   controls_demo --message     a message box, as a program shows one at start-up
//
// It prints "check <x> <y>" (the screen centre of the demo's first check box) so that a
// script can click it.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/controls/ControlMessages.h"
#include "platform/controls/Dialog.h"
#include "platform/controls/DialogManager.h"
#include "platform/controls/MessageBox.h"
#include "platform/res/Resources.h"
#include "platform/win/Host.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ModalLoop.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "resources/Catalog.h"

namespace {

constexpr DWORD Shown = WS_CHILD | WS_VISIBLE;

// Builds the dialog in memory instead of looking it up by name. The ids tie it to DemoProc, which
// fills and reads controls by number, so an id changed here must change there too; -1 marks
// controls that are not addressed.
DialogTemplate DemoTemplate() {
  DialogTemplate t;
  t.Name = "controls_demo";
  t.X = 20;
  t.Y = 16;
  t.Cx = 300;
  t.Cy = 204;
  t.Style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_ABSALIGN;
  t.ClassName = "bordlg";
  t.Caption = "Grey 3-D controls";
  // Each row is class, text, id, x, y, width, height and style. Order matters: Tab follows it, and
  // WS_GROUP starts a group that runs to the next row with that style. Radio buttons 112 and 113
  // lack it, so they join 111, and choosing one clears the others.
  t.Controls = {
      {"BorShade", "", -1, 4, 4, 128, 86, Shown | WS_GROUP | SHADE_GROUP},
      {"BorStatic", "Check boxes and radio buttons", -1, 8, 7, 120, 8, Shown | WS_GROUP},
      {"BorCheck", "Rub out", 101, 8, 18, 56, 10, Shown | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX},
      {"BorCheck", "Hide cursor", 102, 68, 18, 60, 10, Shown | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX},
      {"BorRadio", "Solid lines", 111, 8, 32, 70, 10, Shown | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON},
      {"BorRadio", "Dotted lines", 112, 8, 43, 70, 10, Shown | BS_AUTORADIOBUTTON},
      {"BorRadio", "Just vertices", 113, 8, 54, 70, 10, Shown | BS_AUTORADIOBUTTON},
      {"BorShade", "", -1, 8, 67, 120, 2, Shown | WS_GROUP | SHADE_HDIP},
      {"BorStatic", "&Name:", -1, 8, 74, 24, 8, Shown | WS_GROUP},
      {"edit", "Quorbits", 120, 34, 72, 94, 12, Shown | WS_GROUP | WS_TABSTOP | WS_BORDER | ES_LEFT},

      {"BorShade", "", -1, 136, 4, 160, 86, Shown | WS_GROUP | SHADE_GROUP},
      {"BorStatic", "Palette", -1, 140, 7, 60, 8, Shown | WS_GROUP},
      {"listbox", "", 130, 140, 17, 72, 68, Shown | WS_GROUP | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY},
      {"BorStatic", "Speed", -1, 218, 7, 60, 8, Shown | WS_GROUP},
      {"scrollbar", "", 140, 218, 18, 72, 9, Shown | WS_GROUP | WS_TABSTOP | SBS_HORZ},
      {"BorStatic", "50", 141, 218, 29, 72, 8, Shown | WS_GROUP | SS_CENTER},
      {"scrollbar", "", 142, 280, 40, 9, 45, Shown | WS_GROUP | WS_TABSTOP | SBS_VERT},
      {"combobox", "", 150, 218, 42, 58, 60, Shown | WS_GROUP | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST},
      {"static", "Orvo_icon", -1, 228, 60, 21, 20, Shown | WS_GROUP | SS_ICON},

      {"BorShade", "", -1, 4, 94, 292, 52, Shown | WS_GROUP | SHADE_RAISED},
      {"BorShade", "", -1, 8, 98, 284, 44, Shown | WS_GROUP | SHADE_FRAME | SHADE_GROUP},
      {"BorStatic", "Left aligned text", -1, 12, 102, 86, 8, Shown | WS_GROUP | SS_LEFT},
      {"BorStatic", "Centred text", -1, 106, 102, 86, 8, Shown | WS_GROUP | SS_CENTER},
      {"BorStatic", "Right aligned text", -1, 200, 102, 86, 8, Shown | WS_GROUP | SS_RIGHT},
      {"BorStatic", "Several lines:\rthe carriage return breaks a line, and long lines wrap at words.", -1, 12, 114,
       180, 24, Shown | WS_GROUP | SS_LEFT},
      {"BorBtn", "", 800, 218, 112, 42, 24, Shown | WS_GROUP | BS_BITMAP},

      {"BorBtn", "OK", IDOK, 8, 152, 40, 24, Shown | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {"BorBtn", "Cancel", IDCANCEL, 54, 152, 40, 24, Shown | WS_GROUP | WS_TABSTOP},
      {"BorBtn", "Yes", IDYES, 100, 152, 40, 24, Shown | WS_GROUP | WS_TABSTOP},
      {"BorBtn", "No", IDNO, 146, 152, 40, 24, Shown | WS_GROUP | WS_TABSTOP},
      {"BorBtn", "Help", IDHELP, 192, 152, 40, 24, Shown | WS_GROUP | WS_TABSTOP},
      {"BorBtn", "&Message", 160, 238, 152, 54, 24, Shown | WS_GROUP | WS_TABSTOP},
      {"button", "Disabled", 161, 8, 184, 60, 14, Shown | WS_GROUP | WS_TABSTOP | WS_DISABLED},
      {"BorCheck", "Disabled", 162, 76, 186, 60, 10, Shown | WS_GROUP | WS_TABSTOP | WS_DISABLED | BS_AUTOCHECKBOX},
      {"BorStatic", "Tab moves, Enter is OK, Escape cancels", -1, 146, 187, 150, 8, Shown | WS_GROUP},
  };
  return t;
}

const char* const Palettes[] = {"Default", "Fire",  "Ice",  "Forest", "Ocean",  "Sunset",  "Neon",
                                "Pastel",  "Steel", "Lava", "Mint",   "Desert", "Rainbow", "Night"};

// Returns 1 for a message it has dealt with and 0 to leave the rest to the default dialog
// handling.
BOOL DemoProc(HWND d, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_INITDIALOG: {
      for (const char* p : Palettes) SendDlgItemMessage(d, 130, LB_ADDSTRING, 0, PtrParam(p));
      // Indexes count from 0 and the list has no sort style, so this selects the second string
      // added, "Fire".
      SendDlgItemMessage(d, 130, LB_SETCURSEL, 1, 0);
      for (const char* p : {"Settings", "All files"}) SendDlgItemMessage(d, 150, CB_ADDSTRING, 0, PtrParam(p));
      SendDlgItemMessage(d, 150, CB_SETCURSEL, 0, 0);
      SendDlgItemMessage(d, 120, EM_LIMITTEXT, 31, 0);
      // The range goes in before the position, because a position only has meaning within the
      // range in force. The last argument leaves out a redraw, as the dialog is still being set
      // up.
      SetScrollRange(GetDlgItem(d, 140), SB_CTL, 0, 100, false);
      SetScrollPos(GetDlgItem(d, 140), SB_CTL, 50, false);
      // A range below zero makes this bar exercise signed positions in the scroll handling.
      SetScrollRange(GetDlgItem(d, 142), SB_CTL, -100, 0, false);
      SetScrollPos(GetDlgItem(d, 142), SB_CTL, -30, false);
      CheckDlgButton(d, 101, BST_CHECKED);
      CheckDlgButton(d, 111, BST_CHECKED);
      RECT r;
      GetWindowRect(GetDlgItem(d, 102), &r);
      std::printf("check %d %d\n", r.left + 6, r.top + r.Height() / 2);
      // Output to a pipe is held in a buffer, so without the flush a waiting script would not get
      // the point while the dialog is open.
      std::fflush(stdout);
      return 1;
    }
    // The scroll code comes in w, the thumb position in the low word of l and the bar's handle in
    // the high word. Both directions share the code, since the line and page codes have the same
    // values for each.
    case WM_HSCROLL:
    case WM_VSCROLL: {
      // What an object layer does: step the position and set it.
      HWND bar = HWND(HIWORD(l));
      int lo, hi, pos = GetScrollPos(bar, SB_CTL);
      GetScrollRange(bar, SB_CTL, &lo, &hi);
      switch (w) {
        case SB_LINEUP: pos -= 1; break;
        case SB_LINEDOWN: pos += 1; break;
        case SB_PAGEUP: pos -= 10; break;
        case SB_PAGEDOWN: pos += 10; break;
        case SB_THUMBTRACK:
        // The cast restores the sign lost in the 16-bit word: -30 arrives as 65506 and becomes -30
        // again.
        case SB_THUMBPOSITION: pos = static_cast<std::int16_t>(LOWORD(l)); break;
        case SB_TOP: pos = lo; break;
        case SB_BOTTOM: pos = hi; break;
        // Other codes, such as the end of a scroll, carry no new position, so the bar is left as
        // it is.
        default: return 1;
      }
      SetScrollPos(bar, SB_CTL, pos, true);
      // The text shows the position read back from the bar, not pos, which may have stepped past
      // the range: a page down from 95 gives 105, but the range ends at 100. Only bar 140 has a
      // text beside it.
      if (GetDlgCtrlID(bar) == 140) SetDlgItemText(d, 141, std::to_string(GetScrollPos(bar, SB_CTL)).c_str());
      return 1;
    }
    case WM_COMMAND:
      if (w == 160)
        MessageBox(d, "A message box:\rits text breaks at carriage returns,\rand it sizes itself to fit.", "Message",
                   MB_YESNOCANCEL);
      // The dialog is modeless, so it is ended by stopping the message loop in main, not by
      // EndDialog.
      if (w == IDOK || w == IDCANCEL) PostQuitMessage(0);
      return 1;
    default: return 0;
  }
}

// Serves any template named on the command line. It knows none of their controls, so it fills
// nothing in and reacts only to OK and Cancel; returning true for WM_INITDIALOG lets the default
// focus be set.
BOOL PlainProc(HWND d, UINT m, WPARAM w, LPARAM) {
  if (m == WM_COMMAND && (w == IDOK || w == IDCANCEL)) PostQuitMessage(0);
  (void)d;
  return m == WM_INITDIALOG;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before any dialog is created, as templates and the demo's icon are found by name
  // among the registered resources.
  RegisterResourceCatalog(ProgramResources());
  std::string what = argc > 1 ? argv[1] : "";
  if (what == "--message") {
    int r = MessageBox(HWND(), "Palette file not found", "Error", MB_OK);
    std::printf("answer %d\n", r);
    return 0;
  }
  HWND d;
  // Static, so the template lasts as long as the dialog made from it.
  static DialogTemplate demo = DemoTemplate();
  if (what.empty()) {
    d = CreateDialogIndirectParam(demo, HWND(), DemoProc, 0);
  } else {
    d = CreateDialogParam(what.c_str(), HWND(), PlainProc, 0);
    RECT r;
    GetWindowRect(d, &r);
    // Puts the dialog near the screen's top left corner whatever position its template gives,
    // keeping its size.
    MoveWindow(d, 20, 20, r.Width(), r.Height(), true);
  }
  // Without a dialog nothing would post the quit message, so the loop must not be entered.
  if (!d) return 1;
  ShowWindow(d, SW_SHOW);
  // A modeless dialog gets its keyboard handling from this filter: IsDialogMessage turns Tab,
  // Enter and Escape into focus moves, IDOK and IDCANCEL, and reports which messages it has
  // consumed.
  int code = RunMessageLoop(nullptr, [d](MSG& m) { return IsDialogMessage(d, &m); });
  ShutdownWindowSystem();
  return code;
}
