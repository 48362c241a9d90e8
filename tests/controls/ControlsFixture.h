// A headless window system with the control classes, a probe window as the controls'
// parent (it logs what they report), and helpers for clicks and keys at control points.
#pragma once

#include <string>
#include <vector>

#include "platform/controls/ControlMessages.h"
#include "platform/controls/Dialog.h"
#include "platform/controls/DialogManager.h"
#include "platform/Keys.h"
#include "tests/platform/WinFixture.h"

class ControlsTest : public WinTest {
 protected:
  // The order matters: the window system first, then the control classes, because CreateWindow can
  // only make windows of a registered class.
  void SetUp() override {
    WinTest::SetUp();
    RegisterControlClasses();
    parent_ = Make(WS_POPUP | WS_VISIBLE | WS_CAPTION, RECT{10, 10, 310, 230});
  }

  // Takes a rectangle in the parent's client area and turns it into the position and size that
  // CreateWindow wants. Styles needed by every child are added here, so tests pass only the
  // special ones.
  HWND Control(const char* cls, const char* text, DWORD style, RECT r, UINT id) {
    return CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.Width(), r.Height(), parent_, id);
  }
  // Mouse events carry screen positions, while tests give points relative to a control. The point
  // may lie outside the control, which is how drags off it are made.
  POINT ScreenPoint(HWND h, int x, int y) {
    POINT p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    ClientToScreen(h, &p);
    return p;
  }
  // Pumps before returning, so the control has already reacted when the test looks at it.
  void Press(HWND h, int x, int y) {
    POINT p = ScreenPoint(h, x, y);
    Mouse(HostEvent::Kind::MouseDown, p.x, p.y);
    Pump();
  }
  void MoveTo(HWND h, int x, int y) {
    POINT p = ScreenPoint(h, x, y);
    Mouse(HostEvent::Kind::MouseMove, p.x, p.y);
    Pump();
  }
  void Release(HWND h, int x, int y) {
    POINT p = ScreenPoint(h, x, y);
    Mouse(HostEvent::Kind::MouseUp, p.x, p.y);
    Pump();
  }
  void Click(HWND h, int x, int y) {
    Press(h, x, y);
    Release(h, x, y);
  }
  // A full click comes first, then a second press marked with clicks = 2. That press is built by
  // hand because the count has to be set on the event.
  void DoubleClick(HWND h, int x, int y) {
    Click(h, x, y);
    POINT p = ScreenPoint(h, x, y);
    HostEvent e;
    e.kind = HostEvent::Kind::MouseDown;
    e.x = p.x;
    e.y = p.y;
    e.clicks = 2;
    host_->Inject(e);
    Pump();
    Release(h, x, y);
  }
  void Key(std::uint16_t vk) {
    KeyEvent(HostEvent::Kind::KeyDown, vk);
    KeyEvent(HostEvent::Kind::KeyUp, vk);
    Pump();
  }
  // Shift stays down around the whole key press, so the key is handled while Shift is held.
  void ShiftKey(std::uint16_t vk) {
    KeyEvent(HostEvent::Kind::KeyDown, VK_SHIFT);
    Key(vk);
    KeyEvent(HostEvent::Kind::KeyUp, VK_SHIFT);
    Pump();
  }
  // Injects characters without key presses, so they go to the focused control as text.
  void Type(const std::string& text) {
    for (char c : text) {
      HostEvent e;
      e.kind = HostEvent::Kind::Char;
      e.ch = static_cast<std::uint8_t>(c);
      host_->Inject(e);
    }
    Pump();
  }
  // Notification codes the parent got from one control, in order.
  std::vector<int> Notices(HWND control) {
    // Collected from a log that isn't cleared here, so earlier codes are included. lParam holds
    // the control's handle in the low word and the code in the high word.
    std::vector<int> codes;
    for (const Seen& s : Got(parent_, WM_COMMAND))
      if (LOWORD(s.lParam) == control.value) codes.push_back(HIWORD(s.lParam));
    return codes;
  }
  // Scroll codes (and positions) the parent got from one bar.
  std::vector<std::pair<int, int>> ScrollNotices(HWND bar) {
    // Here the handle is in lParam's high word and the position in the low one. The signed cast
    // keeps negative positions: 0xFFFF is read as -1.
    std::vector<std::pair<int, int>> got;
    for (const Seen& s : log_)
      if (s.hwnd == parent_ && (s.message == WM_HSCROLL || s.message == WM_VSCROLL) && HIWORD(s.lParam) == bar.value)
        got.emplace_back(s.wParam, static_cast<std::int16_t>(LOWORD(s.lParam)));
    return got;
  }
  std::string Text(HWND h) {
    char buffer[256] = {};
    GetWindowText(h, buffer, sizeof buffer);
    return buffer;
  }

  HWND parent_;
};
