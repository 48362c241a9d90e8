/*
 * Keeps a table of fonts by window handle value and gives controls their shared message handling.
 * WM_SETFONT stores an entry through ControlDefProc, and ControlFont reads it back at drawing
 * time. WM_CREATE and WM_DESTROY have to reach ControlDefProc too, since it drops old entries
 * there. The rest are stateless helpers over the window calls.
 */
#include "platform/controls/ControlCommon.h"

#include <strings.h>

#include <unordered_map>
#include <vector>

#include "platform/controls/ControlMessages.h"
#include "platform/controls/DialogUnits.h"
#include "platform/win/DefWindowProc.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"

namespace {
std::unordered_map<std::uint16_t, HFONT>& Fonts() {
  static std::unordered_map<std::uint16_t, HFONT> fonts;
  return fonts;
}
}  // namespace

HFONT ControlFont(HWND control) {
  auto it = Fonts().find(control.value);
  // A stored font of 0 counts as none: drawing falls back to 8-point helv, while WM_GETFONT
  // answers 0.
  if (it != Fonts().end() && it->second) return it->second;
  return DialogFont("helv", 8);
}

void NotifyParent(HWND control, std::uint16_t code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  // Sent, not posted: the parent has run its handler when this returns, and may have destroyed the
  // control in it.
  SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)), MAKELPARAM(control.value, code));
}

std::string WindowTextOf(HWND hwnd) {
  int n = GetWindowTextLength(hwnd);
  // One byte more than the length for the terminator; a zero or negative length still leaves a
  // valid empty string.
  std::vector<char> buffer(static_cast<std::size_t>(n > 0 ? n : 0) + 1, 0);
  GetWindowText(hwnd, buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}

bool IsClass(HWND hwnd, const char* className) {
  char name[64] = {};
  if (GetClassName(hwnd, name, sizeof name) <= 0) return false;
  return strcasecmp(name, className) == 0;
}

bool DrawnEnabled(HWND control) { return IsWindow(control) && !(GetWindowStyle(control) & WS_DISABLED); }

LRESULT ControlDefProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Handle values can be reused, so a new control must not inherit the font of an earlier
    // window.
    case WM_CREATE: Fonts().erase(hwnd.value); break;
    case WM_DESTROY: Fonts().erase(hwnd.value); break;
    case WM_SETFONT:
      Fonts()[hwnd.value] = HFONT(wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, false);
      return 0;
    case WM_GETFONT: {
      auto it = Fonts().find(hwnd.value);
      return it == Fonts().end() ? 0 : it->second.value;
    }
    case WM_ERASEBKGND: return 1;  // every control paints its whole face in WM_PAINT
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, false);
      return r;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, false); return 0;
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}
