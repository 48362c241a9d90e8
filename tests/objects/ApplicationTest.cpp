// The application object: start-up, the idle loop, modal dialogs and their end codes, and
// a dialog used as the main window.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "objects/TApplication.h"
#include "objects/TDlgWindow.h"
#include "objects/TScrollBar.h"
#include "objects/TWindow.h"
#include "objects/TransferElements.h"
#include "platform/Keys.h"
#include "platform/win/SingleInstance.h"
#include "tests/objects/DialogFixture.h"

namespace {

DialogTemplate ScriptTemplate() {
  return TestDialog(
      {TestBar(10, 4, 4), TestButton(1, "OK", 4, 40), TestButton(2, "Cancel", 50, 40), TestButton(6, "Six", 96, 40)});
}

// Runs a test's steps from inside its own set-up and writes down when it is asked to close and
// when it is destroyed. The log belongs to the test and must outlive the dialog, whose destructor
// still writes to it.
class TScriptDialog : public TDialog {
 public:
  TScriptDialog(const DialogTemplate& t, std::vector<std::string>& log) : TDialog(nullptr, t), log_(log) {
    Bar = NewChild<TScrollBar>(this, 10);
  }
  // Bar stays null here, so a script that moves the bar needs the other constructor.
  TScriptDialog(const char* name, std::vector<std::string>& log) : TDialog(nullptr, name), log_(log) {}
  ~TScriptDialog() override { log_.push_back("destroyed"); }

  std::function<void(TScriptDialog&)> OnSetup;
  bool AllowClose = true;
  TScrollBarData* Watched = nullptr;
  TScrollBar* Bar = nullptr;

  void SetupWindow() override {
    // The base goes first, so the script finds the dialog set up. What the script posts or injects
    // is handled later, by the dialog's own loop.
    TDialog::SetupWindow();
    if (OnSetup) OnSetup(*this);
  }
  bool CanClose() override {
    // The record starts at 5. Any other value here means the controls were read before the
    // question was asked, and the log entry then differs from what the tests expect.
    log_.push_back(Watched && Watched->Position != 5 ? "CanClose after transfer" : "CanClose");
    return AllowClose;
  }
  // EndDlg is called directly, so this way out neither asks CanClose nor reads the controls.
  void Six(TMessage&) { EndDlg(6); }

  const TResponseTable& GetResponseTable() const override { return Responses; }
  static const ResponseTable<TScriptDialog, TDialog> Responses;

 private:
  std::vector<std::string>& log_;
};

// Only command 6 is handled here; OK and Cancel are left to TDialog, named as the base.
const ResponseTable<TScriptDialog, TDialog> TScriptDialog::Responses{
    {OnCommand(6), &TScriptDialog::Six},
};

class ApplicationTest : public DialogTest {
 protected:
  // The dialog works on the fixture's own template, log and record, so it must not outlive the
  // fixture. Tests read the result from bar after the dialog is gone.
  std::unique_ptr<TScriptDialog> Script(std::function<void(TScriptDialog&)> onSetup) {
    auto d = std::make_unique<TScriptDialog>(tmpl, log);
    d->OnSetup = std::move(onSetup);
    d->SetTransferBuffer(bar);
    d->Watched = &bar;
    return d;
  }
  // Posting rather than sending leaves the command in the queue until the set-up has returned.
  void Post(TScriptDialog& d, int id) { PostMessage(d.HWindow, WM_COMMAND, static_cast<WPARAM>(id), 0); }

  DialogTemplate tmpl = ScriptTemplate();
  std::vector<std::string> log;
  // The position 5 is also the value CanClose compares with; change both together.
  TScrollBarData bar{0, 50, 5};
  TApplication app{"dialogs test application"};
};

// The record holds 5 when CanClose is asked and 33 afterwards, which proves the order. The dialog
// is destroyed before ExecDialog returns.
TEST_F(ApplicationTest, OkAsksCanCloseThenReadsTheControlsThenEndsWithOne) {
  int code = app.ExecDialog(Script([&](TScriptDialog& d) {
    d.Bar->SetPosition(33);
    Post(d, IDOK);
  }));
  EXPECT_EQ(code, 1);
  EXPECT_EQ(bar.Position, 33);
  EXPECT_EQ(log, (std::vector<std::string>{"CanClose", "destroyed"}));
}

// Both commands are queued. The refused OK leaves the dialog open for Cancel, which ends it with
// 2. The log holds a single "CanClose", so Cancel did not ask.
TEST_F(ApplicationTest, RefusedCanCloseKeepsTheDialogOpenAndTheRecordUntouched) {
  int code = app.ExecDialog(Script([&](TScriptDialog& d) {
    d.AllowClose = false;
    d.Bar->SetPosition(33);
    Post(d, IDOK);
    Post(d, IDCANCEL);
  }));
  EXPECT_EQ(code, 2);
  EXPECT_EQ(bar.Position, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"CanClose", "destroyed"}));
}

TEST_F(ApplicationTest, EscapeCancelsWithTwo) {
  int code = app.ExecDialog(Script([&](TScriptDialog&) {
    Inject(HostEvent::Kind::KeyDown, 0, 0, VK_ESCAPE);
    Inject(HostEvent::Kind::KeyUp, 0, 0, VK_ESCAPE);
  }));
  EXPECT_EQ(code, 2);
  EXPECT_EQ(bar.Position, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"destroyed"}));
}

TEST_F(ApplicationTest, ClickOnAButtonWithItsOwnResponseEndsWithItsCode) {
  int code = app.ExecDialog(Script([&](TScriptDialog& d) { ClickOn(GetDlgItem(d.HWindow, 6)); }));
  EXPECT_EQ(code, 6);
  EXPECT_EQ(log, (std::vector<std::string>{"destroyed"}));
}

TEST_F(ApplicationTest, MissingTemplateGivesTwoAndTheObjectIsStillDestroyed) {
  ::testing::internal::CaptureStderr();
  // The code is the same as for Cancel, so only the text on stderr tells a missing template apart.
  EXPECT_EQ(app.ExecDialog(std::make_unique<TScriptDialog>("no_such_dialog_anywhere", log)), 2);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("no dialog template \"no_such_dialog_anywhere\""),
            std::string::npos);
  EXPECT_EQ(log, (std::vector<std::string>{"destroyed"}));
}

// The dialog ends but must not swallow the quit message, or the program's main loop would never
// hear of it. GetMessage returns false for that message and hands over its code, 4.
TEST_F(ApplicationTest, QuitMessageDuringTheDialogGivesTwoAndStaysPosted) {
  int code = app.ExecDialog(Script([&](TScriptDialog&) { PostQuitMessage(4); }));
  EXPECT_EQ(code, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"destroyed"}));
  MSG m;
  EXPECT_FALSE(GetMessage(&m, HWND(), 0, 0));
  EXPECT_EQ(m.wParam, 4);
}

class TPaintedWindow : public TWindow {
 public:
  TPaintedWindow() : TWindow(nullptr, "main") {}
  int Paints = 0;
  void Paint(HDC, PAINTSTRUCT&) override { ++Paints; }
};

// Counts the calls made by Start and Run, and ends its own loop from the idle action.
class TIdleApp : public TApplication {
 public:
  explicit TIdleApp(const char* name) : TApplication(name) {}
  int InitApplicationCalls = 0;
  int IdleCalls = 0;
  void InitApplication() override { ++InitApplicationCalls; }
  void InitMainWindow() override {
    // Like the programs: only the first instance gets a main window.
    if (!IsFirstInstance()) return;
    auto w = std::make_unique<TPaintedWindow>();
    w->Attr.Style = WS_POPUP;
    w->Attr.X = w->Attr.Y = 0;
    w->Attr.W = 100;
    w->Attr.H = 80;
    MainWindow = std::move(w);
  }
  bool IdleAction() override {
    // Calls 1 to 4 return true to be called again. The fifth posts the quit and returns false, so
    // Run gives 3 after exactly five calls.
    if (++IdleCalls == 5) PostQuitMessage(3);
    return IdleCalls < 5;
  }
};

TEST_F(ApplicationTest, StartMakesAndShowsTheMainWindowAndRunCallsTheIdleActionUntilQuit) {
  TIdleApp idle("dialogs test idle app");
  idle.Start();
  EXPECT_TRUE(idle.IsFirstInstance());
  EXPECT_EQ(idle.InitApplicationCalls, 1);
  ASSERT_TRUE(idle.MainWindow);
  EXPECT_TRUE(IsWindowVisible(idle.MainWindow->HWindow));
  EXPECT_EQ(GetObjectPtr(idle.MainWindow->HWindow), idle.MainWindow.get());
  EXPECT_EQ(idle.Run(), 3);
  EXPECT_EQ(idle.IdleCalls, 5);
  // The cast relies on InitMainWindow having made a TPaintedWindow.
  EXPECT_GE(static_cast<TPaintedWindow&>(*idle.MainWindow).Paints, 1);
}

// A listening socket at the instance's path is all it takes to make a new application object the
// second one. Nothing here accepts: a connection to a Unix stream socket succeeds while the
// backlog has room.
TEST_F(ApplicationTest, SecondInstanceSkipsInitApplicationAndGetsNoLoop) {
  const char* name = "dialogs test second instance";
  auto path = InstanceChannelPath(name);
  ASSERT_TRUE(path);
  // Another process's listener, as far as the channel can tell.
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The address was zeroed and the copy stops one byte short, so the path always ends in a zero.
  std::strncpy(addr.sun_path, path->c_str(), sizeof addr.sun_path - 1);
  // bind fails if the path already exists, so a leftover socket file is removed first.
  unlink(path->c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(fd, 4), 0);
  TIdleApp second(name);
  second.Start();
  // The listener has to last through Start. It goes before the checks, so a failed one leaves no
  // socket behind.
  close(fd);
  unlink(path->c_str());
  EXPECT_FALSE(second.IsFirstInstance());
  EXPECT_EQ(second.InitApplicationCalls, 0);
  EXPECT_FALSE(second.MainWindow);
  // With no main window Run returns at once with 0; the idle action, which would have posted 3, is
  // never reached.
  EXPECT_EQ(second.Run(), 0);
  EXPECT_EQ(second.IdleCalls, 0);
}

class TNoWindowApp : public TApplication {
 public:
  TNoWindowApp() : TApplication("dialogs test broken app") {}
  class TBadWindow : public TWindow {
   public:
    TBadWindow() : TWindow(nullptr, "bad") {}
    const char* GetClassName() const override { return ""; }  // cannot be registered
  };
  void InitMainWindow() override { MainWindow = std::make_unique<TBadWindow>(); }
};

// Start drops the window object when its creation fails. Run then gives -1, unlike the 0 of a
// second instance, which has no window either.
TEST_F(ApplicationTest, MainWindowThatCannotBeMadeLeavesNoLoopToRun) {
  TNoWindowApp broken;
  broken.Start();
  EXPECT_FALSE(broken.MainWindow);
  EXPECT_EQ(broken.Run(), -1);
}

class TTestDlgWindow : public TDlgWindow {
 public:
  // The name is left empty and the template given by pointer. It is not copied here, so it must
  // live as long as the window.
  explicit TTestDlgWindow(const DialogTemplate& t) : TDlgWindow(nullptr, "") { Template = &t; }
  const char* GetClassName() const override { return "dialogs_test_dlgwin"; }
};

class TDlgWindowApp : public TApplication {
 public:
  explicit TDlgWindowApp(const DialogTemplate& t) : TApplication("dialogs test dlg app"), tmpl_(t) {}
  void InitMainWindow() override { MainWindow = std::make_unique<TTestDlgWindow>(tmpl_); }

 private:
  // A reference to the caller's template, which is therefore declared before the application in
  // the test.
  const DialogTemplate& tmpl_;
};

TEST_F(ApplicationTest, DialogMainWindowGetsTheDialogKeysAndItsClosingEndsTheLoop) {
  DialogTemplate t = ScriptTemplate();
  // The template's class must be the one the window object registers under, the name GetClassName
  // returns.
  t.ClassName = "dialogs_test_dlgwin";
  TDlgWindowApp dlgApp(t);
  dlgApp.Start();
  ASSERT_TRUE(dlgApp.MainWindow);
  HWND main = dlgApp.MainWindow->HWindow;
  char cls[40];
  GetClassName(main, cls, sizeof cls);
  EXPECT_STREQ(cls, "dialogs_test_dlgwin");
  Inject(HostEvent::Kind::KeyDown, 0, 0, VK_ESCAPE);  // Cancel through the dialog keys
  Inject(HostEvent::Kind::KeyUp, 0, 0, VK_ESCAPE);
  // Escape waits in the host until Run starts. Closing the main window ends the loop with 0, not
  // with the 2 that a modal dialog gives for the same key.
  EXPECT_EQ(dlgApp.Run(), 0);
  EXPECT_FALSE(IsWindow(main));
}

}  // namespace
