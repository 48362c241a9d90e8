#include "platform/win/Cursor.h"
#include "platform/Keys.h"
#include "tests/platform/WinFixture.h"

namespace {

class InputTest : public WinTest {};

TEST_F(InputTest, MouseGoesToTheWindowUnderThePointerInClientCoordinates) {
  HWND top = Make(WS_POPUP | WS_VISIBLE, {10, 20, 210, 220});
  HWND child = Make(WS_CHILD | WS_VISIBLE, {50, 50, 100, 100}, top, 7);
  Pump();
  // The first press is at (15 - 10, 25 - 20) = (5, 5) in top. The child's origin on the screen is
  // (10 + 50, 20 + 50) = (60, 70), so the second press, with the right button, is at (10, 10) in
  // the child.
  Mouse(HostEvent::Kind::MouseDown, 15, 25);
  Mouse(HostEvent::Kind::MouseDown, 70, 80, 2);
  Pump();
  auto onTop = Got(top, WM_LBUTTONDOWN);
  ASSERT_EQ(onTop.size(), 1u);
  EXPECT_EQ(onTop[0].lParam, MAKELPARAM(5, 5));
  EXPECT_EQ(onTop[0].wParam & MK_LBUTTON, MK_LBUTTON);
  auto onChild = Got(child, WM_RBUTTONDOWN);
  ASSERT_EQ(onChild.size(), 1u);
  EXPECT_EQ(onChild[0].lParam, MAKELPARAM(10, 10));
}

TEST_F(InputTest, CaptureTakesEveryMouseMessageUntilReleased) {
  HWND a = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  HWND b = Make(WS_POPUP | WS_VISIBLE, {100, 0, 200, 100});
  Pump();
  ProbeOf(a).answer = [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Capture is set while the press is being handled, so GetCapture shows it only after the Pump
    // below.
    if (m == WM_LBUTTONDOWN) SetCapture(h);
    if (m == WM_LBUTTONUP) ReleaseCapture();
    return std::nullopt;
  };
  Mouse(HostEvent::Kind::MouseDown, 50, 50);
  Pump();
  EXPECT_EQ(GetCapture(), a);
  Mouse(HostEvent::Kind::MouseMove, 150, 20);
  Mouse(HostEvent::Kind::MouseUp, 150, 20);
  Pump();
  auto moves = Got(a, WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].lParam, MAKELPARAM(150, 20));  // outside a's client area
  EXPECT_EQ(Got(a, WM_LBUTTONUP).size(), 1u);
  EXPECT_TRUE(Got(b, WM_MOUSEMOVE).empty());
  EXPECT_EQ(GetCapture(), HWND());
  // With the capture released, a move over b goes to b again; the single move counted there is
  // this one, as the earlier one went to a.
  Mouse(HostEvent::Kind::MouseMove, 160, 30);
  Pump();
  EXPECT_EQ(Got(b, WM_MOUSEMOVE).size(), 1u);
}

TEST_F(InputTest, CaptureNegativeClientCoordinatesKeepTheirSignInTheLowWords) {
  HWND a = Make(WS_POPUP | WS_VISIBLE, {100, 100, 200, 200});
  Pump();
  SetCapture(a);
  Mouse(HostEvent::Kind::MouseMove, 90, 80);
  Pump();
  auto moves = Got(a, WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  // The pointer is at (90 - 100, 80 - 100) = (-10, -20) from the window's origin. LOWORD yields
  // 65526 for -10, so the cast to a signed 16-bit value is needed to get the sign back.
  EXPECT_EQ(static_cast<std::int16_t>(LOWORD(moves[0].lParam)), -10);
  EXPECT_EQ(static_cast<std::int16_t>(HIWORD(moves[0].lParam)), -20);
}

// Who gets a click at (60, 60) on a top-level window holding a child there.
struct RefusalCase {
  const char* name;
  bool disableTop, disableChild;
  const char* receiver;  // "top", "child" or "none"
};

TEST_F(InputTest, DisabledWindowsGetNoInput) {
  const RefusalCase cases[] = {
      {"all enabled", false, false, "child"},
      {"disabled owner and its children", true, false, "none"},
      {"a disabled child hands the click to its parent", false, true, "top"},
  };
  for (const RefusalCase& c : cases) {
    HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND child = Make(WS_CHILD | WS_VISIBLE, {50, 50, 100, 100}, top, 1);
    // The child has the focus before anything is disabled, so the key press has a window to go to,
    // and its absence in the disabled case comes from the disabling.
    SetFocus(child);
    EnableWindow(top, !c.disableTop);
    EnableWindow(child, !c.disableChild);
    Pump();
    // Pump has just delivered the messages of creation, focus and enabling; clearing here leaves
    // only the click and the key to be counted.
    log_.clear();
    Mouse(HostEvent::Kind::MouseDown, 60, 60);
    KeyEvent(HostEvent::Kind::KeyDown, 'A');
    Pump();
    std::string got = !Got(child, WM_LBUTTONDOWN).empty() ? "child"
                      : !Got(top, WM_LBUTTONDOWN).empty() ? "top"
                                                          : "none";
    EXPECT_EQ(got, c.receiver) << c.name;
    if (c.disableTop) {
      EXPECT_TRUE(Got(child, WM_KEYDOWN).empty() && Got(top, WM_KEYDOWN).empty()) << c.name;
    }
    // The next case puts its windows at the same place, so these must be gone or they could take
    // its click.
    DestroyWindow(top);
  }
}

TEST_F(InputTest, AWindowAnsweringTransparentLetsClicksThroughToTheSiblingBelow) {
  HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  // At (30, 30) frame and list overlap, so the click can fall through to list; at (120, 120) list
  // has ended, leaving top as the next receiver.
  HWND frame = Make(WS_CHILD | WS_VISIBLE, {0, 0, 150, 150}, top, 1);  // made first: on top
  HWND list = Make(WS_CHILD | WS_VISIBLE, {20, 20, 100, 100}, top, 2);
  ProbeOf(frame).answer = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_NCHITTEST) return HTTRANSPARENT;
    return std::nullopt;
  };
  Pump();
  EXPECT_EQ(WindowFromPoint(POINT{30, 30}), frame);  // plain geometry
  Mouse(HostEvent::Kind::MouseDown, 30, 30);
  Mouse(HostEvent::Kind::MouseDown, 120, 120);  // only the frame is there: on to the parent
  Pump();
  EXPECT_TRUE(Got(frame, WM_LBUTTONDOWN).empty());
  EXPECT_EQ(Got(list, WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(Got(top, WM_LBUTTONDOWN).size(), 1u);
}

// A wheel turn at (60, 60) over a child, with the focus on another top-level window.
TEST_F(InputTest, TheWheelGoesToTheWindowUnderThePointerAndOnToItsParent) {
  struct Case {
    const char* what;
    bool captureTop, disableTop;
    int turn;
    const char* receiver;  // "child" (and from it its parent), "top" or "none"
    int delta;             // the turn the receiver gets
  } cases[] = {
      {"under the pointer, not to the focus", false, false, -WHEEL_DELTA, "child", -WHEEL_DELTA},
      {"to the capture window", true, false, WHEEL_DELTA / 3, "top", WHEEL_DELTA / 3},
      {"none to a disabled window", false, true, WHEEL_DELTA, "none", 0},
      {"a turn too big for the message is cut", false, false, 100000, "child", 32767},
  };
  for (const Case& c : cases) {
    HWND other = Make(WS_POPUP | WS_VISIBLE, {250, 0, 300, 50});
    HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND child = Make(WS_CHILD | WS_VISIBLE, {50, 50, 100, 100}, top, 1);
    SetFocus(other);
    if (c.captureTop) SetCapture(top);
    EnableWindow(top, !c.disableTop);
    Pump();
    log_.clear();
    HostEvent e;
    e.kind = HostEvent::Kind::Wheel;
    e.x = e.y = 60;
    e.wheel = c.turn;
    host_->Inject(e);
    Pump();
    auto onChild = Got(child, WM_MOUSEWHEEL), onTop = Got(top, WM_MOUSEWHEEL);
    std::string got = !onChild.empty() ? "child" : !onTop.empty() ? "top" : "none";
    EXPECT_EQ(got, c.receiver) << c.what;
    EXPECT_TRUE(Got(other, WM_MOUSEWHEEL).empty()) << c.what;
    if (got != "none") {
      // The child does not scroll: its DefWindowProc hands the turn to its parent.
      ASSERT_EQ(onTop.size(), 1u) << c.what;
      EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(onTop[0].wParam), c.delta) << c.what;
      EXPECT_EQ(onTop[0].lParam, MAKELPARAM(60, 60)) << c.what;  // screen coordinates
    }
    ReleaseCapture();
    DestroyWindow(top);
    DestroyWindow(other);
  }
}

TEST_F(InputTest, KeysGoToTheFocusWindowAndKeyStateFollowsThem) {
  HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  HWND edit = Make(WS_CHILD | WS_VISIBLE, {10, 10, 50, 30}, top, 1);
  Pump();
  EXPECT_EQ(GetFocus(), top);  // activation gave the focus to the window
  log_.clear();
  // SetFocus returns the window that had the focus before, here top.
  EXPECT_EQ(SetFocus(edit), top);
  EXPECT_EQ(Got(top, WM_KILLFOCUS).size(), 1u);
  EXPECT_EQ(Got(edit, WM_SETFOCUS).size(), 1u);
  KeyEvent(HostEvent::Kind::KeyDown, VK_F1);
  Pump();
  // The state is a signed 16-bit value whose top bit means down, so a held key reads as negative.
  EXPECT_LT(GetKeyState(VK_F1), 0);
  KeyEvent(HostEvent::Kind::KeyDown, VK_RETURN);
  KeyEvent(HostEvent::Kind::KeyUp, VK_F1);
  Pump();
  EXPECT_GE(GetKeyState(VK_F1), 0);
  EXPECT_EQ(Got(edit, WM_KEYDOWN).size(), 2u);
  // F1 is the one key released; Enter is still down, which is why two key presses go with one
  // release.
  EXPECT_EQ(Got(edit, WM_KEYUP).size(), 1u);
  ASSERT_EQ(Got(edit, WM_CHAR).size(), 1u);  // Enter makes a character
  EXPECT_EQ(Got(edit, WM_CHAR)[0].wParam, VK_RETURN);
  HostEvent ch;
  ch.kind = HostEvent::Kind::Char;
  ch.ch = 0xE9;
  host_->Inject(ch);
  Pump();
  // A Char event becomes WM_CHAR with its code unchanged; back() picks it out, as Enter's
  // character came earlier.
  EXPECT_EQ(Got(edit, WM_CHAR).back().wParam, 0xE9);
  // A disabled window cannot take the focus.
  EnableWindow(edit, false);
  // Disabling the focused window takes the focus away without handing it to another window.
  EXPECT_EQ(GetFocus(), HWND());
  EXPECT_EQ(SetFocus(edit), HWND());
}

TEST_F(InputTest, ClosingTheHostWindowAsksTheMainWindowToClose) {
  HWND main = Make(WS_POPUP | WS_VISIBLE, {0, 0, 320, 240});
  // The dialog is owned by main and created after it, yet the close request must go to the owner.
  HWND dialog = Make(WS_POPUP | WS_VISIBLE, {10, 10, 100, 100}, main);
  ProbeOf(main).answer = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_CLOSE) {
      PostQuitMessage(0);
      // Returning a value keeps WM_CLOSE from the default handling, so the loop ends through the
      // quit message alone.
      return 0;
    }
    return std::nullopt;
  };
  HostEvent e;
  e.kind = HostEvent::Kind::Close;
  host_->Inject(e);
  Pump();
  EXPECT_EQ(Got(main, WM_CLOSE).size(), 1u);
  EXPECT_TRUE(Got(dialog, WM_CLOSE).empty());
  EXPECT_TRUE(sawQuit_);
}

TEST_F(InputTest, DraggingACaptionMovesTheWindow) {
  HWND w = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {20, 20, 120, 100});
  Pump();
  // The pointer travels (80 - 30, 58 - 28) = (50, 30) while the button is down, which takes {20,
  // 20, 120, 100} to {70, 50, 170, 130}. The last move comes after the release and must not shift
  // the window further.
  Mouse(HostEvent::Kind::MouseDown, 30, 28);  // in the caption bar
  Mouse(HostEvent::Kind::MouseMove, 80, 58);
  Mouse(HostEvent::Kind::MouseUp, 80, 58);
  Mouse(HostEvent::Kind::MouseMove, 90, 90);
  Pump();
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{70, 50, 170, 130}));
  // A press on the caption is outside the client area, so no client button message is sent.
  EXPECT_TRUE(Got(w, WM_LBUTTONDOWN).empty());
}

TEST_F(InputTest, ClassCursorsSwitchAsThePointerMoves) {
  const char* dot[] = {"", "", ".~~"};
  ASSERT_TRUE(RegisterCursorResource("test_dot", CursorFromArt(dot, 3, 1, 2)));
  HCURSOR dotCursor = LoadCursor(ProgramInstance(), "TEST_DOT");
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  ASSERT_TRUE(dotCursor);
  ASSERT_TRUE(arrow);
  HWND a = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  HWND b = Make(WS_POPUP | WS_VISIBLE, {100, 0, 200, 100});
  SetClassWord(a, GCW_HCURSOR, arrow.value);  // one class: both windows share it
  Mouse(HostEvent::Kind::MouseMove, 10, 10);
  Pump();
  EXPECT_EQ(GetCursor(), arrow);
  SetClassWord(b, GCW_HCURSOR, dotCursor);  // shows at once, the pointer is on the class
  EXPECT_EQ(GetCursor(), dotCursor);
  ASSERT_TRUE(host_->Cursor().has_value());
  // The hot spot passed to CursorFromArt, (1, 2), has to reach the host along with the picture.
  EXPECT_EQ(host_->Cursor()->hotX, 1);
  EXPECT_EQ(host_->Cursor()->hotY, 2);
}

TEST_F(InputTest, AWindowThatSwallowsTheScreenSaveCommandHoldsTheSaverOffWhileActive) {
  HWND keeper = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  Pump();
  EXPECT_TRUE(host_->ScreenSaverAllowed());
  // Created hidden so that its answer is in place before ShowWindow activates it; the saver state
  // is expected to change at once, with no Pump between.
  HWND swallower = Make(WS_POPUP, {100, 0, 200, 100});
  ProbeOf(swallower).answer = [](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_SYSCOMMAND && w == SC_SCREENSAVE) return 0;
    return std::nullopt;
  };
  ShowWindow(swallower, SW_SHOW);
  EXPECT_FALSE(host_->ScreenSaverAllowed());
  // Activating keeper, which does not answer the command, lifts the hold although swallower is
  // still shown.
  SetActiveWindow(keeper);
  EXPECT_TRUE(host_->ScreenSaverAllowed());
}

// Keys that arrive in one burst (one poll of the host) are handled as though each came
// on its own: a key message shows the key state of its moment (Shift+Home keeps its
// Shift), and goes to the window that has the focus when its turn comes.
TEST_F(InputTest, KeysInOneBurstTakeTheKeyStateAndFocusOfTheirTurn) {
  HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
  HWND a = Make(WS_CHILD | WS_VISIBLE, {10, 10, 50, 30}, top, 1);
  HWND b = Make(WS_CHILD | WS_VISIBLE, {10, 40, 50, 60}, top, 2);
  Pump();
  SetFocus(a);
  std::vector<std::int16_t> shiftAtHome;
  ProbeOf(a).answer = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
    // The state is read inside the handler because Shift is up again by the time Pump returns.
    if (m == WM_KEYDOWN && w == VK_HOME) shiftAtHome.push_back(GetKeyState(VK_SHIFT));
    if (m == WM_KEYDOWN && w == VK_TAB) SetFocus(b);
    return std::nullopt;
  };
  log_.clear();
  // All eight events are queued before the one Pump. Window a takes Shift down, Home down and up,
  // Shift up and Tab down; that last one moves the focus, so b takes Tab up, then End down and up.
  for (auto [kind, vk] : {std::pair{HostEvent::Kind::KeyDown, VK_SHIFT},
                          {HostEvent::Kind::KeyDown, VK_HOME},
                          {HostEvent::Kind::KeyUp, VK_HOME},
                          {HostEvent::Kind::KeyUp, VK_SHIFT},
                          {HostEvent::Kind::KeyDown, VK_TAB},
                          {HostEvent::Kind::KeyUp, VK_TAB},
                          {HostEvent::Kind::KeyDown, VK_END},
                          {HostEvent::Kind::KeyUp, VK_END}})
    KeyEvent(kind, vk);
  Pump();
  ASSERT_EQ(shiftAtHome.size(), 1u);
  EXPECT_LT(shiftAtHome[0], 0);            // Shift was down when Home was handled
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);     // and up once its release was taken
  EXPECT_EQ(Got(a, WM_KEYUP).size(), 2u);  // Home and Shift: a had the focus for them
  auto onB = Got(b, WM_KEYDOWN);
  ASSERT_EQ(onB.size(), 1u);  // End came after the focus moved
  EXPECT_EQ(onB[0].wParam, VK_END);
  EXPECT_EQ(Got(b, WM_KEYUP).size(), 2u);  // Tab's release and End's
}

// A press and the moves after it in one burst: the moves see the capture the press set.
TEST_F(InputTest, MovesInTheSameBurstAsAPressFollowTheCaptureItSets) {
  HWND a = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  HWND b = Make(WS_POPUP | WS_VISIBLE, {100, 0, 200, 100});
  Pump();
  std::vector<std::int16_t> leftAtDown;
  ProbeOf(a).answer = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_LBUTTONDOWN) {
      leftAtDown.push_back(GetKeyState(VK_LBUTTON));
      SetCapture(h);
    }
    if (m == WM_LBUTTONUP) ReleaseCapture();
    return std::nullopt;
  };
  log_.clear();
  // Had the receivers been chosen when the burst arrived, the move and the release at x 150 would
  // have gone to b. Chosen in turn, a gets the press, one move and the release, and b only the
  // move at 160.
  Mouse(HostEvent::Kind::MouseDown, 50, 50);
  Mouse(HostEvent::Kind::MouseMove, 150, 50);  // over b, but a holds the capture by then
  Mouse(HostEvent::Kind::MouseUp, 150, 50);
  Mouse(HostEvent::Kind::MouseMove, 160, 50);  // the capture is gone again
  Pump();
  ASSERT_EQ(leftAtDown.size(), 1u);
  EXPECT_LT(leftAtDown[0], 0);
  EXPECT_EQ(Got(a, WM_MOUSEMOVE).size(), 1u);
  EXPECT_EQ(Got(a, WM_LBUTTONUP).size(), 1u);
  EXPECT_TRUE(Got(b, WM_LBUTTONUP).empty());
  EXPECT_EQ(Got(b, WM_MOUSEMOVE).size(), 1u);
  EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

}  // namespace
