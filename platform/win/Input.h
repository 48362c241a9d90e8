// Keyboard focus, mouse capture, key state, and the routing of host input to windows.
// Mouse messages (the wheel's too) go to the capture window, else to the window under the
// pointer; keys go to the focus window (else the active window), both as they stand when
// the event's turn comes: host events are routed one at a time, once the messages of the
// one before were taken. A disabled window and its children get no input, and while a
// system-modal window is open only it, its children and the windows it owns do. Pressing
// a caption bar drags its window.
#pragma once

#include <cstdint>

#include "platform/Types.h"
#include "platform/backend/Backend.h"
#include "platform/win/Messages.h"

// Gives the keyboard focus to a window (WM_KILLFOCUS to the old one, WM_SETFOCUS to the
// new one); 0 takes it away. Refused (returns 0) for a bad or disabled window. Returns
// the window that had the focus.
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// Sends all mouse input to this window until released; returns the old capture window.
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();

// Below zero while the key (a VK_ code; VK_LBUTTON, VK_RBUTTON for the buttons) is down,
// as of the input message last taken from the queue (the key state moves with the
// messages as they are taken, not as the host reports the keys).
std::int16_t GetKeyState(int virtualKey);
// The pointer in screen coordinates.
bool GetCursorPos(POINT* point);

// For the queue: turns one host event into messages (or a caption drag, or WM_CLOSE to
// the main window when the host window is closed; when the display went away, WM_CLOSE
// too, and every message loop ends with exit code 1).
void RouteHostEvent(const HostEvent& e);
// For the queue: the program must end (its display went, it was told to terminate):
// WM_CLOSE to the main window, and every message loop ends with `exitCode` (non-zero).
void CloseMainWindowAndEndLoops(int exitCode);
// For DefWindowProc: the active window let the screen-save command through.
void NoteScreenSaveAccepted();
