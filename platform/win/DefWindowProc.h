// The default answers to messages a window procedure does not handle itself.
#pragma once

#include "platform/Types.h"
#include "platform/win/Messages.h"

// WM_CLOSE destroys the window; WM_PAINT validates; WM_ERASEBKGND fills with the class
// brush; WM_NCPAINT draws frame and caption; WM_SETTEXT / WM_GETTEXT keep the window's
// text; WM_SYSCOMMAND SC_CLOSE sends WM_CLOSE and SC_SCREENSAVE lets the system screen
// saver start; WM_SETCURSOR shows the class cursor; WM_NCHITTEST tells caption, border
// and client apart; WM_ACTIVATE gives the focus to the window activated; WM_MOUSEWHEEL
// goes on to a child's parent.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
