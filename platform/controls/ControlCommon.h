// What every control shares: its font, its parent notifications, its kind of class, and
// the default answers of a control window (WM_SETFONT, WM_GETFONT, no erase).
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/win/Messages.h"

// The font a control draws with: the one given by WM_SETFONT, else the default dialog font.
HFONT ControlFont(HWND control);
// WM_COMMAND to the parent: wParam the control id, lParam MAKELPARAM(control, code).
void NotifyParent(HWND control, std::uint16_t code);
// The window's text (through WM_GETTEXT, so a control keeping its own text answers).
std::string WindowTextOf(HWND hwnd);
// True when the window's class is `className` (compared without regard to case).
bool IsClass(HWND hwnd, const char* className);
// True unless the control itself is disabled (EnableWindow on it). A control greys itself
// by this test only: a dialog disabled as the owner of a modal dialog refuses input but
// keeps its controls drawn as they are.
bool DrawnEnabled(HWND control);
// The defaults for a control: fonts, background left to WM_PAINT, the rest DefWindowProc.
LRESULT ControlDefProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Client coordinates of a mouse message.
inline int GET_X_LPARAM(LPARAM l) { return static_cast<std::int16_t>(LOWORD(l)); }
inline int GET_Y_LPARAM(LPARAM l) { return static_cast<std::int16_t>(HIWORD(l)); }
