// Dialogs made from templates: creating them (modeless and modal), the dialog procedure,
// ending a modal dialog, and the default dialog window procedure.
//
// A dialog is a top-level popup of the template's class ("bordlg": grey, caption without
// system menu; or a program's own class registered with DefDlgProc as its procedure),
// holding one child window per control template. Positions are dialog units (DialogUnits.h).
// Its procedure sees every message first: returning nonzero means handled; otherwise the
// default dialog handling runs (DefDlgProc). WM_INITDIALOG comes once all controls exist,
// before the dialog shows, with the caller's parameter in lParam; returning nonzero there
// puts the focus on the control named in wParam (the first tab stop).
//
//   BOOL Proc(HWND d, UINT m, WPARAM w, LPARAM l) {
//     if (m == WM_COMMAND && w == IDOK) { EndDialog(d, IDOK); return 1; }
//     return m == WM_INITDIALOG;
//   }
//   int code = DialogBoxParam("dlg_rename", owner, Proc, 0);
#pragma once

#include "platform/Types.h"
#include "platform/controls/ControlMessages.h"
#include "platform/win/Messages.h"

struct DialogTemplate;

// The dialog procedure. `lParam` of WM_INITDIALOG is the caller's parameter.
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// Command ids of the standard buttons (also the codes MessageBox returns).
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDHELP = 998;  // the help push button of the grey dialogs

// Creates a dialog from a template found by resource name (FindDialogTemplate; "#n"
// names an integer id) or given directly. The dialog is owned by `owner` (0: none),
// receives WM_INITDIALOG and shows when the template has WS_VISIBLE. Returns 0, after a
// message on stderr, when the template is missing or a control cannot be made.
// Without DS_ABSALIGN the template's X, Y are relative to the owner's client area.
HWND CreateDialogParam(const char* templateName, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParam(const DialogTemplate& tmpl, HWND owner, DLGPROC proc, LPARAM param);

// Runs a dialog modally: creates it, shows it, disables the owner and runs the modal loop
// (RunModalLoop, with the dialog manager's keys) until EndDialog; then destroys the dialog
// and returns the code given to EndDialog. -1 when the dialog cannot be made; 0 when it
// was destroyed without EndDialog, or a quit message ended the loop (the quit message
// stays posted for the outer loop).
int DialogBoxParam(const char* templateName, HWND owner, DLGPROC proc, LPARAM param);
int DialogBoxIndirectParam(const DialogTemplate& tmpl, HWND owner, DLGPROC proc, LPARAM param);

// Ends a modal dialog with a code (its loop returns after the current message); a
// modeless dialog is hidden. False when `dialog` is not a dialog.
bool EndDialog(HWND dialog, int result);
// True once EndDialog was called for this dialog.
bool IsDialogEnded(HWND dialog);

// The default window procedure of dialogs: grey background, Enter / Escape as IDOK /
// IDCANCEL commands (IDCANCEL also for the close command), DM_GETDEFID / DM_SETDEFID,
// the focus kept on the last focused control, and everything else to DefWindowProc.
// A program's own dialog class names it as its window procedure.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// True for a window made by CreateDialog* (and not yet destroyed).
bool IsDialog(HWND hwnd);
// The answer a dialog procedure wants for the message it just handled (for the few
// messages whose answer matters, such as WM_GETDLGCODE); reset before each message.
void SetDialogResult(HWND dialog, LRESULT result);
// Replaces a dialog's procedure (the object layer takes over a made dialog); returns the old.
DLGPROC SetDialogProc(HWND dialog, DLGPROC proc);
