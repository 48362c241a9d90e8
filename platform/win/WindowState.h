// The window system's own records, shared by the modules of platform/win only (callers
// above see handles, never these). One WindowSystem value holds everything, so tests
// can start from nothing again (ShutdownWindowSystem).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/HandleTable.h"
#include "platform/Styles.h"
#include "platform/Types.h"
#include "platform/backend/Backend.h"
#include "platform/gdi/Surface.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowClass.h"

struct ClassRecord {
  WNDCLASS info;
  std::string name;
};

struct Window {
  HWND self;
  std::shared_ptr<ClassRecord> cls;
  WNDPROC proc = nullptr;
  std::string text;
  DWORD style = 0;
  UINT id = 0;
  HWND parent;                 // 0 only for the desktop; the desktop for top-level windows
  HWND owner;                  // top-level windows made with a parent are owned by it
  std::vector<HWND> children;  // z-order, topmost first
  RECT rect;                   // window rectangle in the parent's client coordinates
  void* userData = nullptr;
  RECT update;  // client coordinates; empty when nothing to paint
  bool updateErase = false;
  bool frameDirty = false;
  bool destroying = false;
  bool remote = false;               // a stand-in for a window of another instance (FindWindow)
  std::unique_ptr<Surface> surface;  // top-level windows and the desktop
  std::vector<HDC> dcs;              // DCs handed out on `surface`, released when it goes
};

// A queued message. Input messages carry the key (or mouse button) state change they
// report, which GetKeyState shows once the message is taken from the queue.
struct KeyChange {
  int key = -1;            // VK_ code, -1 for none
  std::uint8_t state = 0;  // the key's state bits once the message is taken
};
struct QueuedMessage {
  MSG msg;
  bool input = false;  // made from host input
  KeyChange change;
};

struct Timer {
  HWND hwnd;
  UINT id = 0;
  std::uint32_t intervalMs = 0;
  std::uint64_t dueMs = 0;
};

struct WindowSystem {
  HandleTable<HWND, Window> windows;
  std::map<std::string, std::shared_ptr<ClassRecord>> classes;  // key: lower-case name
  HWND desktop;
  HWND hostWindow;                          // Window mode: the window the host window is fitted to
  bool hostFitted = false;                  // the host window is fitted once, to the first window shown
  int displayWidth = 0, displayHeight = 0;  // the display at start-up; fitting the host keeps it
  std::deque<QueuedMessage> posted;
  std::deque<HostEvent> hostInput;  // host events polled but not routed yet
  bool quitPosted = false;
  WPARAM quitCode = 0;
  int forcedQuitCode = 0;  // non-zero once the loops must end (EndMessageLoops)
  HWND focus, capture, active, sysModal;
  HWND hover;  // the window last under the pointer
  POINT pointer;
  std::uint8_t keyDown[256] = {};
  std::vector<Timer> timers;
  std::uint64_t (*timerClock)() = nullptr;  // the timers' clock in ms (SetTimerClock); null: NowMs
  bool started = false;
  bool screenSaverAllowed = true;
  // Caption drag in progress.
  HWND dragging;
  POINT dragOffset;
};

WindowSystem& Ws();
// Queues a message made from host input (the queue routes the next host event only once
// every input message before it was taken); `change` reaches the key state when taken.
bool PostInputMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, KeyChange change = {});
// Drops every record without sending messages (ShutdownWindowSystem).
void ResetWindowSystemState();
std::shared_ptr<ClassRecord> FindClassRecord(const char* name);
// The record a handle names, or null for 0, a stale, forged or remote handle.
Window* Find(HWND h);
// Starts the window system (backend, desktop) on first use.
void EnsureStarted();
// Milliseconds since the window system started.
std::uint64_t NowMs();

class Backend;
// The backend, started (EnsureStarted) on first use.
Backend& Host();

// Geometry helpers on live records.
Window* TopLevelOf(Window* w);  // the top-level window holding w (w itself)
bool IsTopLevel(const Window* w);
RECT WindowRectOnScreen(const Window* w);
RECT ClientRectOnScreen(const Window* w);
// The client rectangle of w in its top-level window's surface coordinates.
RECT ClientRectInSurface(Window* w);
RECT WindowRectInSurface(Window* w);
// Marks part of a client area (client coordinates) for painting, and the same area of
// visible children below it.
void InvalidateClient(Window* w, RECT area, bool erase);
// Marks the area a child covers in its parent for repainting (after hiding, moving).
void InvalidateUnder(Window* w);
// Marks the area a top-level window covers on the desktop for repainting in the
// desktop's own background (the shown window is about to hide, move or change size).
void RepairDesktopUnder(Window* w);
// Releases the DCs made on a top-level surface (before it is resized or freed).
void ReleaseSurfaceDCs(Window* w);
// Makes a top-level window the active one (WM_ACTIVATE, screen-saver probe).
void Activate(HWND hwnd);
// After the active window went or hid: activates `preferred` (its owner) when visible,
// else the topmost visible top-level window.
void ActivateNext(HWND preferred);
// Called when a window goes: the input module forgets focus, capture, hover and drag.
void ForgetInputState(HWND hwnd);
void ForgetTimers(HWND hwnd);
// The class listens for other instances while a top-level window of it exists.
void ClassWindowCreated(const std::string& className);
void ClassWindowDestroyed(const std::string& className);
// True when w is the system-modal window, inside it or owned by it (or none is set).
bool PassesSysModal(Window* w);
// Draws the frame and caption of a window into its surface.
void DrawNonClient(Window* w);
// Window mode host (the host window is fitted to the first top-level window shown).
bool HostIsWindowed();
// Sends a raise request to the instance listening for a class; false when none answers.
bool AskOtherInstanceToRaise(const std::string& className);
// Polls the single-instance listeners (from the message queue): accepts waiting
// connections and serves the requests that came.
void PollInstanceListeners();
// For the message wait: the listeners' descriptors and those of accepted connections
// whose request has not come yet; a wait that watches them ends when a second instance
// connects or sends.
void AppendInstanceWakeFds(std::vector<int>& fds);
// Milliseconds until the wait must look at the channel again: an accepted connection
// runs out of time to send its request, or a listener that could not accept for want of
// descriptors (left out of the wake descriptors) is tried again. None when neither.
std::optional<std::uint64_t> MsUntilInstanceTimeout();
void CloseInstanceListeners();
RECT Intersect(RECT a, RECT b);
RECT Union(RECT a, RECT b);
bool IsEmpty(RECT r);
