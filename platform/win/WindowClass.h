// Window classes: a name, a window procedure and the cursor, icon and background brush
// shared by every window of the class. Names compare without regard to case.
#pragma once

#include <cstdint>

#include "platform/Types.h"
#include "platform/win/Messages.h"

// Class styles.
constexpr std::uint16_t CS_VREDRAW = 0x0001;
constexpr std::uint16_t CS_HREDRAW = 0x0002;
constexpr std::uint16_t CS_DBLCLKS = 0x0008;  // the class gets WM_LBUTTONDBLCLK / WM_RBUTTONDBLCLK

// SetClassWord / GetClassWord indices.
constexpr int GCW_HBRBACKGROUND = -10;
constexpr int GCW_HCURSOR = -12;
constexpr int GCW_HICON = -14;
constexpr int GCW_STYLE = -26;

struct WNDCLASS {
  std::uint16_t style = 0;
  WNDPROC lpfnWndProc = nullptr;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  // WM_ERASEBKGND fills with it; 0 leaves the background alone
  const char* lpszClassName = nullptr;
};

// Registers a class. False (and nothing changes) when the name is empty, there is no
// window procedure, or a class of that name exists already.
bool RegisterClass(const WNDCLASS& wc);
// Removes a class; false when it is unknown or windows of it still exist.
bool UnregisterClass(const char* className);
// Copies a registered class; false when unknown (lpszClassName then points at the stored name).
bool GetClassInfo(const char* className, WNDCLASS* out);

// Sets one word of a window's class (GCW_HCURSOR, GCW_HICON, GCW_HBRBACKGROUND, GCW_STYLE)
// and returns the old value; 0 for a bad window or index. A new cursor shows at once when
// the pointer is over a window of the class.
std::uint16_t SetClassWord(HWND hwnd, int index, std::uint16_t value);
// The same with a handle, as callers write it: SetClassWord(hwnd, GCW_HCURSOR, cursor).
template <class Tag>
std::uint16_t SetClassWord(HWND hwnd, int index, Handle<Tag> value) {
  return SetClassWord(hwnd, index, value.value);
}
std::uint16_t GetClassWord(HWND hwnd, int index);
// Copies the class name of a window (at most size - 1 characters); returns the length copied.
int GetClassName(HWND hwnd, char* buffer, int size);
