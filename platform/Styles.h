// Window, dialog and control style bits, with their classic values, shared by the window
// layer, the controls and the dialog templates.
#pragma once

#include <cstdint>

using DWORD = std::uint32_t;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CAPTION = 0x00C00000;  // title bar (implies a border)
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_GROUP = 0x00020000;  // first control of a group
constexpr DWORD WS_TABSTOP = 0x00010000;

// Dialog styles.
constexpr DWORD DS_ABSALIGN = 0x0001;  // X, Y are screen coordinates, not the owner's
constexpr DWORD DS_SYSMODAL = 0x0002;  // no other window takes input while it is open
constexpr DWORD DS_MODALFRAME = 0x0080;

// Buttons.
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_CHECKBOX = 0x2;
constexpr DWORD BS_AUTOCHECKBOX = 0x3;
constexpr DWORD BS_RADIOBUTTON = 0x4;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_TYPEMASK = 0xF;
constexpr DWORD BS_BITMAP = 0x8000;  // push button showing bitmap resource id + 1000

// Scroll bars.
constexpr DWORD SBS_HORZ = 0x0;
constexpr DWORD SBS_VERT = 0x1;

// List boxes.
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;

// Edit fields.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;  // without it no more can be typed than fits

// Static controls.
constexpr DWORD SS_LEFT = 0x0;
constexpr DWORD SS_CENTER = 0x1;
constexpr DWORD SS_RIGHT = 0x2;
constexpr DWORD SS_ICON = 0x3;       // text names the icon resource
constexpr DWORD SS_BLACKRECT = 0x4;  // a filled black rectangle, no text
constexpr DWORD SS_TYPEMASK = 0xF;
constexpr DWORD SS_NOPREFIX = 0x80;
constexpr DWORD SS_PATHELLIPSIS = 0x8000;  // one line; a path too wide loses its leading folders

// Combo boxes.
constexpr DWORD CBS_DROPDOWN = 0x2;
constexpr DWORD CBS_DROPDOWNLIST = 0x3;

// 3-D shades ("BorShade"): a sunken or raised panel, or a dividing line.
constexpr DWORD SHADE_GROUP = 0x1;   // sunken panel (group frame)
constexpr DWORD SHADE_HDIP = 0x2;    // horizontal dividing line, sunken
constexpr DWORD SHADE_VDIP = 0x3;    // vertical dividing line, sunken
constexpr DWORD SHADE_RAISED = 0x6;  // raised panel
constexpr DWORD SHADE_TYPEMASK = 0xF;
constexpr DWORD SHADE_FRAME = 0x8000;  // with SHADE_GROUP: a frame drawn round a few controls
