// The dialog manager's keys: moving the focus among a dialog's controls and turning
// Enter and Escape into commands. Modal dialogs run it on every message (DialogBoxParam);
// a modeless dialog's owner calls IsDialogMessage in its own loop.
//
//   Tab / Shift+Tab   next / previous enabled, visible WS_TABSTOP control (wrapping)
//   arrows            previous / next control of the group (radio groups check it too),
//                     unless the control wants the arrows (DLGC_WANTARROWS)
//   Enter             WM_COMMAND for the default button (DM_GETDEFID, else IDOK);
//                     a focused push button is pressed itself
//   Escape            WM_COMMAND IDCANCEL, whether or not a Cancel button exists
//   Alt+letter, or a letter where the focused control takes no characters:
//                     the control whose text has that "&" mnemonic
#pragma once

#include "platform/Types.h"
#include "platform/win/Messages.h"

// Handles `msg` when it is a key for `dialog` (or one of its controls) that the dialog
// manager acts on; true when it did, and the message is then not dispatched.
bool IsDialogMessage(HWND dialog, MSG* msg);

// Gives a dialog's control the focus as the dialog manager does (Tab, mnemonics, the
// first control when the dialog opens): an edit field's whole text is selected, so
// what is typed replaces it.
void SetDialogFocus(HWND control);

// The next (or, with `previous`, the previous) WS_TABSTOP control after `control`,
// wrapping round; enabled and visible ones only. 0 when there is none.
HWND GetNextDlgTabItem(HWND dialog, HWND control, bool previous);
// The next (previous) enabled, visible control of `control`'s group, wrapping inside it.
// A group runs from a WS_GROUP control to the control before the next WS_GROUP one.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, bool previous);
