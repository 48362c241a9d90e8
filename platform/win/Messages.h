// Message numbers, message records and the constants that travel in message parameters,
// with their classic values. Everything that sends, posts or answers messages includes this.
#pragma once

#include <cstdint>

#include "platform/Types.h"

// The window procedure every window class names.
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct MSG {
  HWND hwnd;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::uint32_t time = 0;  // milliseconds since the window system started
  POINT pt;                // pointer position in screen coordinates when it was queued
};

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;       // lParam: new client origin in parent coordinates
constexpr UINT WM_SIZE = 0x0005;       // lParam: new client width, height
constexpr UINT WM_ACTIVATE = 0x0006;   // wParam: WA_ACTIVE or WA_INACTIVE
constexpr UINT WM_SETFOCUS = 0x0007;   // wParam: the window that lost the focus
constexpr UINT WM_KILLFOCUS = 0x0008;  // wParam: the window that gets the focus
constexpr UINT WM_ENABLE = 0x000A;     // wParam: 1 enabled, 0 disabled
constexpr UINT WM_SETTEXT = 0x000C;    // lParam: PtrParam(const char*)
constexpr UINT WM_GETTEXT = 0x000D;    // wParam: buffer size, lParam: PtrParam(char*)
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;        // wParam: exit code
constexpr UINT WM_ERASEBKGND = 0x0014;  // wParam: the DC's handle value; answer 1 when erased
constexpr UINT WM_SHOWWINDOW = 0x0018;  // wParam: 1 shown, 0 hidden
// The screen changed size: wParam bits per pixel, lParam the new width (low) and height (high).
constexpr UINT WM_DISPLAYCHANGE = 0x007E;
constexpr UINT WM_SETCURSOR = 0x0020;  // wParam: window under the pointer; lParam: hit test, mouse message
constexpr UINT WM_NCHITTEST = 0x0084;  // lParam: screen point; answer an HT* code
constexpr UINT WM_NCPAINT = 0x0085;    // draw the frame and caption
constexpr UINT WM_KEYDOWN = 0x0100;    // wParam: VK_ code
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;        // wParam: character (8-bit)
constexpr UINT WM_COMMAND = 0x0111;     // wParam: id; lParam: control handle (low), notification (high)
constexpr UINT WM_SYSCOMMAND = 0x0112;  // wParam: SC_ code
constexpr UINT WM_TIMER = 0x0113;       // wParam: timer id
constexpr UINT WM_HSCROLL = 0x0114;     // wParam: SB_ code; lParam: position (low), control (high)
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_ENTERIDLE = 0x0121;  // wParam: MSGF_DIALOGBOX; lParam: dialog handle (low)
constexpr UINT WM_MOUSEMOVE = 0x0200;  // wParam: MK_ flags; lParam: client x (low), y (high)
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;  // only for classes with CS_DBLCLKS
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
// The wheel turned. It goes to the capture window, else to the window under the pointer;
// a window that does not use it passes it to its parent (DefWindowProc). wParam: the turn,
// a signed 16-bit number, WHEEL_DELTA a notch, positive away from the user (scroll up);
// lParam: the pointer in screen coordinates. wParam has no room left for the MK_ flags:
// GetKeyState tells the keys.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr int WHEEL_DELTA = 120;
constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM w) { return static_cast<std::int16_t>(w); }
constexpr UINT WM_USER = 0x0400;  // the first of the numbers a window class gives its own messages
// The first of the numbers a program gives messages between its own windows: no class of
// the platform, nor a control object's reports to its parent, uses them.
constexpr UINT WM_APP = 0x8000;

constexpr WPARAM MSGF_DIALOGBOX = 0;

// System commands (WM_SYSCOMMAND wParam).
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_SCREENSAVE = 0xF140;

// WM_ACTIVATE.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;

// Hit-test codes (WM_NCHITTEST answers).
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTBORDER = 18;

// Mouse key flags (mouse message wParam).
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;

// Scroll codes (WM_HSCROLL / WM_VSCROLL wParam) and bar kinds.
constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_ENDSCROLL = 8;
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;

// PeekMessage options.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Pointer parameters. LPARAM holds 32 bits, too few for a pointer, so a message that
// carries a pointer (WM_SETTEXT, WM_GETTEXT, control messages with a buffer) carries a
// token instead: PtrParam registers the pointer in a small ring of recent pointers and
// ParamPtr gives it back, or null for a token that is not (or no longer) registered.
// A token is meant for the one synchronous SendMessage it is made for.
LPARAM PtrParam(const void* p);
void* ParamPtr(LPARAM token);
template <class T>
T* ParamPtrAs(LPARAM token) {
  return static_cast<T*>(ParamPtr(token));
}
