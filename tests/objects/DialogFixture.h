// A headless 640 x 480 window system with the controls registered, and templates for the
// object-layer tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/Dialog.h"
#include "platform/res/Resources.h"
#include "platform/win/Host.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

// Every top-level window class listens on a single-instance socket in the runtime
// folder; a private folder per test process keeps other processes' listeners (another
// test run, a running program) out of these tests. It goes when the test program ends
// (not when a child it forked ends).
inline void UsePrivateRuntimeFolder() {
  struct Folder {
    std::string path = (std::filesystem::temp_directory_path() / "quorbs-dialogs-XXXXXX").string();
    pid_t owner = getpid();
    Folder() {
      if (mkdtemp(path.data()))
        setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
      else
        path.clear();
    }
    ~Folder() {
      std::error_code ec;
      if (!path.empty() && getpid() == owner) std::filesystem::remove_all(path, ec);
    }
  };
  static Folder folder;
}

class DialogTest : public ::testing::Test {
 protected:
  // The runtime folder must be set before any window class starts listening, and the backend must
  // be in place before the control classes are registered.
  void SetUp() override {
    UsePrivateRuntimeFolder();
    auto host = std::make_unique<HeadlessBackend>(ScreenW, ScreenH);
    // The plain pointer is taken before ownership moves to the window system; Inject needs it to
    // reach the headless backend.
    host_ = host.get();
    UseBackend(std::move(host));
    SetHostMode(HostMode::FullScreen);
    RegisterControlClasses();
  }
  void TearDown() override { ShutdownWindowSystem(); }

  // Dispatches everything waiting.
  void Pump() {
    MSG m;
    // The guard ends the loop after 10000 messages, so handlers that keep posting new ones cannot
    // hang a test.
    for (int guard = 0; guard < 10000 && PeekMessage(&m, HWND(), 0, 0, PM_REMOVE); ++guard) {
      if (m.message == WM_QUIT) break;
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }

  // Feeds an event in at the backend, as if it came from the host. Tests call Pump afterwards so
  // that the resulting messages are dispatched.
  void Inject(HostEvent::Kind kind, int x, int y, std::uint16_t key = 0) {
    HostEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.key = key;
    host_->Inject(e);
  }
  // A left click at the centre of a window (screen coordinates).
  void ClickOn(HWND hwnd) {
    RECT r;
    GetWindowRect(hwnd, &r);
    int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    // The pointer is moved first, so the press finds it already over the window.
    Inject(HostEvent::Kind::MouseMove, x, y);
    Inject(HostEvent::Kind::MouseDown, x, y);
    Inject(HostEvent::Kind::MouseUp, x, y);
  }

  static constexpr int ScreenW = 640, ScreenH = 480;
  HeadlessBackend* host_ = nullptr;
};

// Template pieces.
inline ControlTemplate TestButton(int id, const char* text, int x, int y) {
  return {"button", text, id, x, y, 40, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON};
}
inline ControlTemplate TestBar(int id, int x, int y) {
  return {"scrollbar", "", id, x, y, 80, 9, WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_HORZ};
}
inline ControlTemplate TestCheck(int id, int x, int y) {
  // An auto check box changes its own state when clicked, without help from the parent.
  return {"button", "check", id, x, y, 60, 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX};
}
inline ControlTemplate TestRadio(int id, int x, int y, bool first) {
  // WS_GROUP on the first button opens a group that later buttons join by lacking it; checking one
  // then clears the others. The tab stop also goes to the first alone.
  return {"button", "radio", id, x,
          y,        60,      10, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0)};
}
inline ControlTemplate TestList(int id, int x, int y) {
  // LBS_NOTIFY makes the list report selection changes and double clicks to its parent.
  return {"listbox", "", id, x, y, 80, 60, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY};
}
inline ControlTemplate TestEdit(int id, int x, int y) {
  // ES_AUTOHSCROLL lets typing go on past the visible width, so the box width does not limit the
  // text.
  return {"edit", "", id, x, y, 200, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL};
}
inline ControlTemplate TestStatic(int id, int x, int y) {
  return {"static", "label", id, x, y, 60, 8, WS_CHILD | WS_VISIBLE | SS_LEFT};
}

// The controls keep the order they are given in. The size can be enlarged for templates whose
// controls need more room.
inline DialogTemplate TestDialog(std::vector<ControlTemplate> controls, int cx = 200, int cy = 120) {
  DialogTemplate t;
  t.Name = "test_dialog";
  t.X = 10;
  t.Y = 10;
  t.Cx = cx;
  t.Cy = cy;
  t.Style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;
  t.ClassName = "bordlg";
  t.Caption = "Test";
  t.Controls = std::move(controls);
  return t;
}
