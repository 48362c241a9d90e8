// The message queue: Send (a direct call), Post (queued), Peek / Get, dispatch, quit.
// Retrieval order: posted messages and input in arrival order, then the quit message,
// then WM_PAINT for a window with something to paint (only when nothing else waits),
// then WM_TIMER for a timer that is due.
#pragma once

#include "platform/Types.h"
#include "platform/win/Messages.h"

// Calls the window procedure at once and returns its answer; 0 for a bad handle.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Queues a message; hwnd 0 queues one for the loop itself (dispatched to nobody).
// False for a stale or forged handle.
bool PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Makes GetMessage return false with this exit code once the queue holds nothing posted before.
void PostQuitMessage(int exitCode);
// Ends every message loop, nested ones included, with a non-zero exit code that stays:
// the quit message keeps coming back with this code whatever is posted after. For a
// program that must end (its display went away, it was told to terminate).
void EndMessageLoops(int exitCode);
// True once EndMessageLoops was called: the program is on its way out, and a message box
// that was up was ended by that, not by the user.
bool MessageLoopsEnded();

// Takes (PM_REMOVE) or looks at (PM_NOREMOVE) the next message for `hwnd` (or its
// children; 0: any window) with a number in min..max (both 0: any). Looks for host input
// first. False when none waits. WM_PAINT stays until the window is painted.
bool PeekMessage(MSG* msg, HWND hwnd, UINT min, UINT max, UINT remove);
// Waits for the next message; false when it is WM_QUIT (msg->wParam holds the code).
bool GetMessage(MSG* msg, HWND hwnd, UINT min, UINT max);
// Returns when a message waits, sleeping until one comes (a host that never waits:
// after one look).
void WaitMessage();
// Posts WM_CHAR for a key press that makes one (Enter, Tab, Backspace, Escape);
// printable characters come from the host as WM_CHAR already. True when it posted.
bool TranslateMessage(const MSG* msg);
// Calls the window procedure of msg->hwnd; 0 for messages to nobody or a gone window.
LRESULT DispatchMessage(const MSG* msg);
