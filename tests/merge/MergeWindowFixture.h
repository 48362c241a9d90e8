// The merge tool in a headless window system, driven through its real controls: clicks
// on its buttons and list, keys typed into the file dialog and the message boxes.
//
// A user acts only once the program waits for input, so a script of steps is played one
// step per wait of the program: each step may first look at the screen (the message box
// that is up, say), then hands its events over. A program that waits with no step left
// is stuck; it gets Escape (which ends a dialog or message box) and the test fails.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "merge/MergeApp.h"
#include "merge/MergeWindow.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/DialogManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Font.h"
#include "platform/text/Text.h"
#include "platform/win/Host.h"
#include "platform/Keys.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "tests/support/TempFolder.h"

namespace merge_test {

struct Step {
  std::function<void()> look;  // runs first, when the program waits
  std::vector<HostEvent> events;
};

class ScriptedBackend : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;

  void WaitEvents(int timeoutMs) override {
    HeadlessBackend::WaitEvents(timeoutMs);
    if (!Steps.empty()) {
      Step step = std::move(Steps.front());
      Steps.pop_front();
      if (step.look) step.look();
      for (const HostEvent& e : step.events) Inject(e);
      idle_ = 0;
    } else if (++idle_ > 1000) {
      Stuck = true;
      idle_ = 0;
      Inject({HostEvent::Kind::KeyDown, 0, 0, 1, 1, VK_ESCAPE});
      Inject({HostEvent::Kind::KeyUp, 0, 0, 1, 1, VK_ESCAPE});
    }
  }

  std::deque<Step> Steps;
  bool Stuck = false;

 private:
  int idle_ = 0;
};

// The texts of a window and of its children, in z-order.
inline std::vector<std::string> TextsOf(HWND hwnd) {
  auto text = [](HWND h) {
    std::string s(static_cast<std::size_t>(GetWindowTextLength(h)) + 1, '\0');
    s.resize(static_cast<std::size_t>(GetWindowText(h, s.data(), static_cast<int>(s.size()))));
    return s;
  };
  std::vector<std::string> out{text(hwnd)};
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(text(c));
  return out;
}

class MergeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test its own runtime folder: tests running at once are not "other instances".
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    savedRuntime_ = runtime ? runtime : "";
    hadRuntime_ = runtime != nullptr;
    setenv("XDG_RUNTIME_DIR", runtimeDir.Path().c_str(), 1);
    savedDir_ = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());  // the file dialog starts here
    auto host = std::make_unique<ScriptedBackend>(1280, 800);
    host_ = host.get();
    UseBackend(std::move(host));
    SetHostMode(HostMode::Window);
    app = std::make_unique<TMergeApp>();
    ASSERT_EQ(RunStart(), true);
  }
  void TearDown() override {
    EXPECT_FALSE(host_->Stuck) << "the program waited for input that the test did not give";
    EXPECT_TRUE(host_->Steps.empty()) << host_->Steps.size() << " steps were not played";
    app.reset();
    ShutdownWindowSystem();
    std::filesystem::current_path(savedDir_);
    if (hadRuntime_)
      setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }

  bool RunStart() {
    app->Start();
    window = dynamic_cast<TMergeWindow*>(app->MainWindow.get());
    Pump();
    return window && window->HWindow;
  }

  // Dispatches what waits, as the application's loop would (dialog keys included).
  void Pump() {
    MSG m;
    for (int guard = 0; guard < 100000 && PeekMessage(&m, HWND(), 0, 0, PM_REMOVE); ++guard) {
      if (m.message == WM_QUIT) {
        quit = true;
        break;
      }
      if (window && window->HWindow && IsDialogMessage(window->HWindow, &m)) continue;
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }

  HWND Item(int id) const { return GetDlgItem(window->HWindow, id); }
  POINT CentreOf(HWND h) const {
    RECT r;
    GetWindowRect(h, &r);
    return POINT{static_cast<std::int16_t>((r.left + r.right) / 2), static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  }
  static std::vector<HostEvent> ClickAt(POINT p) {
    return {{HostEvent::Kind::MouseMove, p.x, p.y},
            {HostEvent::Kind::MouseDown, p.x, p.y, 1},
            {HostEvent::Kind::MouseUp, p.x, p.y, 1}};
  }
  static std::vector<HostEvent> Key(std::uint16_t vk) {
    return {{HostEvent::Kind::KeyDown, 0, 0, 1, 1, vk}, {HostEvent::Kind::KeyUp, 0, 0, 1, 1, vk}};
  }
  static std::vector<HostEvent> Typed(const std::string& text) {
    std::vector<HostEvent> out;
    for (char c : text) {
      HostEvent e{HostEvent::Kind::Char};
      e.ch = static_cast<std::uint8_t>(c);
      out.push_back(e);
    }
    return out;
  }

  // Clicks a control of the window now and runs what follows, with the script given.
  void Click(int id, std::deque<Step> script = {}) {
    host_->Steps = std::move(script);
    for (const HostEvent& e : ClickAt(CentreOf(Item(id)))) host_->Inject(e);
    Pump();
  }
  // Clicks item index of a list (its centre line).
  void ClickItem(int listId, int index) {
    HWND list = Item(listId);
    RECT client;
    GetClientRect(list, &client);
    auto height = static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    auto top = static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0));
    ASSERT_GT(height, 0);
    POINT p{static_cast<std::int16_t>(client.Width() / 2),
            static_cast<std::int16_t>((index - top) * height + height / 2)};
    ASSERT_LT(p.y, client.Height()) << "item " << index << " is not in view";
    ClientToScreen(list, &p);
    for (const HostEvent& e : ClickAt(p)) host_->Inject(e);
    Pump();
  }

  // The file dialog's user: clears the dialog's name field (it opens with the pattern
  // selected, so typing alone would do; clearing first must work as well), types the
  // name and presses Enter (or presses Escape when name is null).
  static Step ChooseInDialog(const char* name) {
    Step s;
    if (name) {
      s.events = Key(VK_END);
      for (const HostEvent& e : Typed(std::string(40, '\b'))) s.events.push_back(e);
      for (const HostEvent& e : Typed(name)) s.events.push_back(e);
      std::vector<HostEvent> enter = Key(VK_RETURN);
      s.events.insert(s.events.end(), enter.begin(), enter.end());
    } else {
      s.events = Key(VK_ESCAPE);
    }
    return s;
  }
  // Reads the message box that is up into *texts and presses Enter on it.
  static Step ReadMessageBox(std::vector<std::string>* texts) {
    return Step{[texts] { *texts = TextsOf(GetActiveWindow()); }, Key(VK_RETURN)};
  }
  void Choose(int button, const std::string& name) { Click(button, {ChooseInDialog(name.c_str())}); }

  std::vector<std::string> ListTexts(int id) const {
    std::vector<std::string> out;
    HWND list = Item(id);
    int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      std::string s(static_cast<std::size_t>(SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, '\0');
      s.resize(static_cast<std::size_t>(SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), PtrParam(s.data()))));
      out.push_back(s);
    }
    return out;
  }
  int Selected(int id) const { return static_cast<std::int16_t>(SendMessage(Item(id), LB_GETCURSEL, 0, 0)); }
  std::string TextOf(int id) const { return TextsOf(Item(id))[0]; }
  // The label names the path: the path itself, or its end behind "...", the file name
  // whole either way, and no wider than the label.
  ::testing::AssertionResult LabelNames(int id, const std::string& path) const {
    const std::string text = TextOf(id), name = path.substr(path.rfind('/') + 1);
    const bool cut = text.rfind("...", 0) == 0;
    const std::string end = cut ? text.substr(3) : text;
    if (!(cut ? path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0
              : text == path))
      return ::testing::AssertionFailure() << "\"" << text << "\" does not name " << path;
    if (end.size() < name.size()) return ::testing::AssertionFailure() << "\"" << text << "\" cuts the name " << name;
    RECT client;
    GetClientRect(Item(id), &client);
    HDC dc = CreateCompatibleDC(HDC());
    HFONT old = SelectObject(dc, HFONT(static_cast<std::uint16_t>(SendMessage(Item(id), WM_GETFONT, 0, 0))));
    SIZE size{};
    GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size);
    if (old) SelectObject(dc, old);
    DeleteDC(dc);
    if (size.cx > client.Width())
      return ::testing::AssertionFailure() << "\"" << text << "\" is " << size.cx << " wide in " << client.Width();
    return ::testing::AssertionSuccess();
  }

  TempFolder dir;
  TempFolder runtimeDir;
  std::unique_ptr<TMergeApp> app;
  TMergeWindow* window = nullptr;
  bool quit = false;
  ScriptedBackend* host_ = nullptr;

 private:
  std::filesystem::path savedDir_;
  std::string savedRuntime_;
  bool hadRuntime_ = false;
};

}  // namespace merge_test
