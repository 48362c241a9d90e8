// Driving modal dialogs in headless tests. A modal loop presents a frame each time its
// queue runs dry; this host plays the next step of a script then, so a test can click
// and type into whatever dialog is waiting (nested ones included) and read its controls
// back. When the script has run out and a dialog still waits, the test fails and the
// dialog is cancelled, so no test can hang.
//
//   DialogScript& script = ...;                 // from ScriptedDialogTest
//   script.Then([&] { EXPECT_EQ(ScrollPos(1001), 1); })
//         .Then([&] { script.Click(IDOK); });
//   int code = Application->ExecDialog(...);
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "objects/TApplication.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/Dialog.h"
#include "platform/win/Host.h"
#include "platform/Keys.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "tests/support/TempFolder.h"

class DialogScript : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  using Step = std::function<void()>;

  DialogScript& Then(Step step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  bool Done() const { return steps_.empty(); }

  bool Frame(Scene& scene) override {
    const bool presented = HeadlessBackend::Frame(scene);
    if (inStep_) return presented;
    if (!steps_.empty()) {
      Step step = std::move(steps_.front());
      steps_.pop_front();
      inStep_ = true;
      step();
      inStep_ = false;
      idleFrames_ = 0;
    } else if (HWND waiting = Top(); waiting && IsDialog(waiting) && ++idleFrames_ > 50) {
      ADD_FAILURE() << "a dialog still waits after the script ended";
      EndDialog(waiting, IDCANCEL);
    }
    return presented;
  }

  // The dialog waiting for input now (the active window).
  static HWND Top() { return GetActiveWindow(); }
  static HWND Item(int id) { return GetDlgItem(Top(), id); }

  // A left click at a screen point.
  void ClickAt(int x, int y) {
    Inject({HostEvent::Kind::MouseMove, x, y});
    Inject({HostEvent::Kind::MouseDown, x, y, 1});
    Inject({HostEvent::Kind::MouseUp, x, y, 1});
  }
  // A left click at a point of a window given in its client coordinates.
  void ClickClient(HWND hwnd, int x, int y) {
    POINT p{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    ClientToScreen(hwnd, &p);
    ClickAt(p.x, p.y);
  }
  // A left click in the middle of control id of the waiting dialog.
  void Click(int id) {
    HWND control = Item(id);
    ASSERT_TRUE(control) << "no control " << id;
    RECT r;
    GetWindowRect(control, &r);
    ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // A click on item `index` of list box id (which must be scrolled to show it).
  void ClickItem(int id, int index) {
    HWND list = Item(id);
    ASSERT_TRUE(list) << "no list " << id;
    const auto h = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    const auto top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    ClickClient(list, 4, (index - top) * h + h / 2);
  }
  void Key(std::uint16_t vk) {
    HostEvent down{HostEvent::Kind::KeyDown};
    down.key = vk;
    Inject(down);
    HostEvent up{HostEvent::Kind::KeyUp};
    up.key = vk;
    Inject(up);
  }
  void Type(const std::string& text) {
    for (char c : text) {
      HostEvent e{HostEvent::Kind::Char};
      e.ch = static_cast<std::uint8_t>(c);
      Inject(e);
    }
  }

 private:
  std::deque<Step> steps_;
  bool inStep_ = false;
  int idleFrames_ = 0;
};

// Readers of the waiting dialog's controls.
inline int ScrollPos(int id) { return GetScrollPos(DialogScript::Item(id), SB_CTL); }
inline std::pair<int, int> ScrollRange(int id) {
  int low = 0, high = 0;
  GetScrollRange(DialogScript::Item(id), SB_CTL, &low, &high);
  return {low, high};
}
inline int Checked(int id) { return static_cast<int>(SendMessage(DialogScript::Item(id), BM_GETCHECK, 0, 0)); }
inline int ListSel(int id) { return static_cast<int>(SendMessage(DialogScript::Item(id), LB_GETCURSEL, 0, 0)); }
inline int ListTop(int id) { return static_cast<int>(SendMessage(DialogScript::Item(id), LB_GETTOPINDEX, 0, 0)); }
inline std::string TextOf(HWND hwnd) {
  char buffer[512] = {};
  GetWindowText(hwnd, buffer, sizeof buffer);
  return buffer;
}
inline std::string ItemText(int id) { return TextOf(DialogScript::Item(id)); }

// A headless window system with the script as its host, and an application object.
class ScriptedDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A runtime folder of this test's own: the single-instance channels of its windows
    // must not meet those of other programs or tests running now.
    savedRuntime_ = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    setenv("XDG_RUNTIME_DIR", runtime_.Path().c_str(), 1);
    auto host = std::make_unique<DialogScript>(1280, 800);
    script_ = host.get();
    UseBackend(std::move(host));
    SetHostMode(HostMode::FullScreen);
    app_ = std::make_unique<TApplication>("dialog test");
  }
  void TearDown() override {
    EXPECT_TRUE(script_->Done()) << "the dialog closed before the script ended";
    app_.reset();
    ShutdownWindowSystem();
    if (savedRuntime_.empty())
      unsetenv("XDG_RUNTIME_DIR");
    else
      setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
  }
  DialogScript& Script() { return *script_; }

  TempFolder runtime_;
  std::string savedRuntime_;
  DialogScript* script_ = nullptr;
  std::unique_ptr<TApplication> app_;
};
