// A headless window system for one test, and a window class whose procedure records the
// messages it gets and lets a test answer them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/DefWindowProc.h"
#include "platform/win/Host.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"

struct Seen {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Per-window test state, reached through the window's user pointer.
struct Probe {
  std::vector<Seen>* log = nullptr;
  // Answers a message itself when it returns a value; otherwise DefWindowProc answers.
  std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> answer;
};

inline LRESULT ProbeProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  auto* p = static_cast<Probe*>(GetWindowUserData(h));
  if (p && p->log) p->log->push_back(Seen{h, m, w, l});
  if (p && p->answer)
    if (auto r = p->answer(h, m, w, l)) return *r;
  return DefWindowProc(h, m, w, l);
}

class WinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A runtime folder of the test's own: the single-instance sockets of its windows
    // never meet those of other tests or of running programs.
    char tmpl[] = "/tmp/quorbs-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    runtimeDir_ = tmpl;
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    oldRuntime_ = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
    auto host = std::make_unique<HeadlessBackend>(ScreenW, ScreenH);
    host_ = host.get();
    UseBackend(std::move(host));
    SetHostMode(HostMode::FullScreen);
    WNDCLASS wc;
    wc.lpfnWndProc = ProbeProc;
    wc.lpszClassName = "probe";
    ASSERT_TRUE(RegisterClass(wc));
  }
  void TearDown() override {
    ShutdownWindowSystem();
    if (oldRuntime_)
      setenv("XDG_RUNTIME_DIR", oldRuntime_->c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(runtimeDir_);
  }

  // A window of the probe class with its own Probe (kept by the fixture).
  HWND Make(DWORD style, RECT r, HWND parent = HWND(), UINT id = 0, const char* cls = "probe") {
    probes_.push_back(std::make_unique<Probe>());
    probes_.back()->log = &log_;
    return CreateWindow(cls, "test", style, r.left, r.top, r.Width(), r.Height(), parent, id, probes_.back().get());
  }
  Probe& ProbeOf(HWND h) { return *static_cast<Probe*>(GetWindowUserData(h)); }

  // Dispatches everything waiting (WM_PAINT included).
  void Pump() {
    MSG m;
    for (int guard = 0; guard < 10000 && PeekMessage(&m, HWND(), 0, 0, PM_REMOVE); ++guard) {
      if (m.message == WM_QUIT) {
        sawQuit_ = true;
        break;
      }
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  // Messages of one number that a window got, in order.
  std::vector<Seen> Got(HWND h, UINT message) const {
    std::vector<Seen> r;
    for (const Seen& s : log_)
      if (s.hwnd == h && s.message == message) r.push_back(s);
    return r;
  }
  void Mouse(HostEvent::Kind kind, int x, int y, int button = 1) {
    HostEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    host_->Inject(e);
  }
  void KeyEvent(HostEvent::Kind kind, std::uint16_t vk) {
    HostEvent e;
    e.kind = kind;
    e.key = vk;
    host_->Inject(e);
  }

  static constexpr int ScreenW = 320, ScreenH = 240;
  HeadlessBackend* host_ = nullptr;
  std::vector<Seen> log_;
  std::vector<std::unique_ptr<Probe>> probes_;
  bool sawQuit_ = false;
  std::string runtimeDir_;
  std::optional<std::string> oldRuntime_;
};
