// The controls' side of the window layer: the class names of the grey 3-D controls, the
// messages they answer, the notifications they send, and the helper calls that wrap those
// messages (scroll ranges, check marks, dialog item texts). Everything that talks to a
// control includes this.
//
// Notifications reach the parent as WM_COMMAND (wParam = control id, lParam =
// MAKELPARAM(control handle, code)); scroll bars send WM_HSCROLL / WM_VSCROLL instead
// (wParam = SB_ code, lParam = MAKELPARAM(position, control handle)).
//
//   RegisterControlClasses();   // once; dialogs made from templates do it themselves
//   HWND box = CreateWindow("BorCheck", "Rub out", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
//                           10, 10, 80, 14, dialog, 1010);
//   if (IsDlgButtonChecked(dialog, 1010)) ...
#pragma once

#include <cstdint>

#include "platform/Styles.h"
#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/win/Messages.h"

using BOOL = int;

// Class names (compared without regard to case). The plain names and the Bor* names
// behave alike; the Bor* push button also shows the glyph of ids 1, 2, 6, 7 and 998.
inline constexpr const char* ButtonClass = "button";        // push button, check box, radio (BS_*)
inline constexpr const char* BorBtnClass = "BorBtn";        // push button with glyph, BS_BITMAP picture
inline constexpr const char* BorCheckClass = "BorCheck";    // check box
inline constexpr const char* BorRadioClass = "BorRadio";    // radio button
inline constexpr const char* ScrollBarClass = "scrollbar";  // SBS_HORZ / SBS_VERT
inline constexpr const char* ListBoxClass = "listbox";      // LBS_*
inline constexpr const char* EditClass = "edit";            // single-line edit, ES_*
inline constexpr const char* StaticClass = "static";        // SS_* text, SS_ICON, SS_BLACKRECT
inline constexpr const char* BorStaticClass = "BorStatic";  // static text on the grey face
inline constexpr const char* BorShadeClass = "BorShade";    // SHADE_* panels and lines
inline constexpr const char* ComboBoxClass = "combobox";    // CBS_DROPDOWNLIST / CBS_DROPDOWN
inline constexpr const char* BorDlgClass = "bordlg";        // the grey dialog (Dialog.h)

// Registers every control class and the dialog classes; harmless to call again (also
// after the window system was shut down and restarted).
void RegisterControlClasses();

// --- Messages every control answers ---------------------------------------------------
constexpr UINT WM_SETFONT = 0x0030;     // wParam: HFONT value; lParam: redraw when nonzero
constexpr UINT WM_GETFONT = 0x0031;     // answer: HFONT value (0: the default dialog font)
constexpr UINT WM_GETDLGCODE = 0x0087;  // answer: DLGC_* bits
constexpr UINT WM_INITDIALOG = 0x0110;  // wParam: control to focus; lParam: the user parameter
constexpr UINT WM_CTLCOLOR = 0x0019;    // not sent: the grey look is fixed

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;  // arrow keys stay with the control
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;  // an edit: Tab into it selects its text
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// Dialog messages (sent to the dialog window).
constexpr UINT DM_GETDEFID = WM_USER + 0;  // answer: MAKELPARAM(id, DC_HASDEFID) or 0
constexpr UINT DM_SETDEFID = WM_USER + 1;  // wParam: id of the new default push button
constexpr std::uint16_t DC_HASDEFID = 0x534B;

// --- Buttons (push button, check box, radio button) ------------------------------------
constexpr UINT BM_GETCHECK = WM_USER + 0;  // answer: BST_UNCHECKED / BST_CHECKED
constexpr UINT BM_SETCHECK = WM_USER + 1;  // wParam: BST_*
constexpr UINT BM_GETSTATE = WM_USER + 2;  // answer: check bits | BST_PUSHED | BST_FOCUS
constexpr UINT BM_SETSTATE = WM_USER + 3;  // wParam: nonzero shows the pressed look
constexpr UINT BM_SETSTYLE = WM_USER + 4;  // wParam: BS_* type (BS_DEFPUSHBUTTON ...); lParam: redraw
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;
constexpr LRESULT BST_PUSHED = 0x0004;
constexpr LRESULT BST_FOCUS = 0x0008;
constexpr std::uint16_t BN_CLICKED = 0;  // pressed and released inside, or Space / Enter
constexpr std::uint16_t BN_DOUBLECLICKED = 5;

// --- Scroll bars -----------------------------------------------------------------------
// The bar never moves its own thumb on input: it notifies its parent, and the parent sets
// the position. Arrows: SB_LINEUP / SB_LINEDOWN (left / right for a horizontal bar);
// the shaft: SB_PAGEUP / SB_PAGEDOWN; dragging the thumb: SB_THUMBTRACK with each new
// position, then SB_THUMBPOSITION; keys Home / End: SB_TOP / SB_BOTTOM; every press or
// key ends with SB_ENDSCROLL. Holding a button down repeats the step.
//
// Sets the range of a bar (bar = SB_CTL for a scroll-bar control); the position is
// clamped into it. min > max is taken as given and treated as max..min for clamping.
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, bool redraw);
void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);
// Sets the thumb position, clamped into the range; returns the previous position.
int SetScrollPos(HWND hwnd, int bar, int pos, bool redraw);
int GetScrollPos(HWND hwnd, int bar);
// The same as messages, for a scroll-bar control.
constexpr UINT SBM_SETPOS = WM_USER + 0;    // wParam: position (signed); lParam: redraw
constexpr UINT SBM_GETPOS = WM_USER + 1;    // answer: position (signed)
constexpr UINT SBM_SETRANGE = WM_USER + 2;  // lParam: MAKELPARAM(min, max) signed halves
constexpr UINT SBM_GETRANGE = WM_USER + 3;  // answer: MAKELPARAM(min, max)

// --- List boxes ------------------------------------------------------------------------
// Strings travel as PtrParam(const char*) in lParam; LB_GETTEXT takes PtrParam(char*)
// to a buffer of at least LB_GETTEXTLEN + 1 bytes.
constexpr UINT LB_ADDSTRING = WM_USER + 1;     // answer: index (sorted place with LBS_SORT)
constexpr UINT LB_INSERTSTRING = WM_USER + 2;  // wParam: index (0xFFFF: at the end)
constexpr UINT LB_DELETESTRING = WM_USER + 3;  // wParam: index; answer: count left
constexpr UINT LB_RESETCONTENT = WM_USER + 5;
constexpr UINT LB_SETCURSEL = WM_USER + 7;  // wParam: index (0xFFFF: none); scrolls it into view
constexpr UINT LB_GETCURSEL = WM_USER + 9;  // answer: index or LB_ERR
constexpr UINT LB_GETTEXT = WM_USER + 10;   // wParam: index; answer: length or LB_ERR
constexpr UINT LB_GETTEXTLEN = WM_USER + 11;
constexpr UINT LB_GETCOUNT = WM_USER + 12;
constexpr UINT LB_SELECTSTRING = WM_USER + 13;  // wParam: start after (0xFFFF: from the top); prefix match
constexpr UINT LB_GETTOPINDEX = WM_USER + 15;
constexpr UINT LB_FINDSTRING = WM_USER + 16;   // as LB_SELECTSTRING without selecting
constexpr UINT LB_SETTOPINDEX = WM_USER + 24;  // wParam: index of the first item shown
constexpr UINT LB_GETITEMHEIGHT = WM_USER + 34;
constexpr LRESULT LB_OKAY = 0;
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;
constexpr std::uint16_t LBN_SELCHANGE = 1;  // with LBS_NOTIFY: selection changed by the user
constexpr std::uint16_t LBN_DBLCLK = 2;     // with LBS_NOTIFY: double click on an item
constexpr std::uint16_t LBN_SELCANCEL = 3;
constexpr std::uint16_t LBN_SETFOCUS = 4;
constexpr std::uint16_t LBN_KILLFOCUS = 5;

// --- Edit fields (single line) ---------------------------------------------------------
constexpr UINT EM_GETSEL = WM_USER + 0;       // answer: MAKELPARAM(start, end)
constexpr UINT EM_SETSEL = WM_USER + 1;       // lParam: MAKELPARAM(start, end); end 0xFFFF: the end
constexpr UINT EM_REPLACESEL = WM_USER + 18;  // lParam: PtrParam(const char*)
constexpr UINT EM_LIMITTEXT = WM_USER + 21;   // wParam: most characters (0: the maximum)
constexpr std::uint16_t EN_SETFOCUS = 0x0100;
constexpr std::uint16_t EN_KILLFOCUS = 0x0200;
constexpr std::uint16_t EN_CHANGE = 0x0300;   // the text changed by the user
constexpr std::uint16_t EN_MAXTEXT = 0x0501;  // typing refused: limit reached or no room

// --- Combo boxes (drop-down list) ------------------------------------------------------
constexpr UINT CB_ADDSTRING = WM_USER + 3;
constexpr UINT CB_DELETESTRING = WM_USER + 4;
constexpr UINT CB_GETCOUNT = WM_USER + 6;
constexpr UINT CB_GETCURSEL = WM_USER + 7;
constexpr UINT CB_GETLBTEXT = WM_USER + 8;  // wParam: index; lParam: PtrParam(char*)
constexpr UINT CB_GETLBTEXTLEN = WM_USER + 9;
constexpr UINT CB_INSERTSTRING = WM_USER + 10;
constexpr UINT CB_RESETCONTENT = WM_USER + 11;
constexpr UINT CB_SETCURSEL = WM_USER + 14;     // wParam: index (0xFFFF: none)
constexpr UINT CB_SHOWDROPDOWN = WM_USER + 15;  // wParam: 1 drops the list down, 0 closes it
constexpr UINT CB_GETDROPPEDSTATE = WM_USER + 23;
constexpr LRESULT CB_ERR = -1;
constexpr std::uint16_t CBN_SELCHANGE = 1;
constexpr std::uint16_t CBN_SETFOCUS = 3;
constexpr std::uint16_t CBN_KILLFOCUS = 4;
constexpr std::uint16_t CBN_DROPDOWN = 7;
constexpr std::uint16_t CBN_CLOSEUP = 8;

// --- Dialog item helpers ---------------------------------------------------------------
// GetDlgItem and SetWindowText / GetWindowText are in platform/win/Window.h.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
void SetDlgItemText(HWND dialog, int id, const char* text);
// Copies at most size - 1 characters and a terminator; returns the count copied.
int GetDlgItemText(HWND dialog, int id, char* buffer, int size);
// BM_SETCHECK on the control (check: BST_UNCHECKED or BST_CHECKED).
void CheckDlgButton(HWND dialog, int id, unsigned check);
unsigned IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears every other radio button with an id in first..last.
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
