/*
 * Checks how windows are created, related, placed, stacked and destroyed on a headless 320 by 240
 * screen. Windows come mostly from the fixture's Make, whose probe procedure logs each message
 * before it is answered. The tests call the window functions, then compare what the query
 * functions report with the expected handles and rectangles, and in places with the message log.
 */
#include "tests/platform/WinFixture.h"

#include "platform/win/NonClient.h"

namespace {

class WindowTreeTest : public WinTest {};

TEST_F(WindowTreeTest, DestroyTellsChildrenFirstTakesOwnedWindowsAndFreesEveryHandle) {
  HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 100, 100});
  HWND child = Make(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, top, 1);
  HWND grandchild = Make(WS_CHILD | WS_VISIBLE, {0, 0, 20, 20}, child, 2);
  // A popup given a parent is owned by it rather than being its child, yet GetParent returns the
  // owner and destroying the owner takes it along.
  HWND owned = Make(WS_POPUP | WS_VISIBLE, {10, 10, 60, 60}, top);
  EXPECT_EQ(GetParent(owned), top);
  EXPECT_EQ(GetParent(grandchild), child);
  // Focus and capture are put inside the tree, so that destroying it has to clear both.
  SetFocus(grandchild);
  SetCapture(child);
  log_.clear();
  bool childAliveForParent = false;
  // Returning no value lets DefWindowProc answer as usual. The lambda refers to this test's
  // locals, so top has to be destroyed before the test body ends.
  ProbeOf(top).answer = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_DESTROY) childAliveForParent = IsWindow(child) && GetDlgItem(top, 1) == child;
    return std::nullopt;
  };
  ASSERT_TRUE(DestroyWindow(top));
  EXPECT_TRUE(childAliveForParent);
  std::vector<HWND> order;
  for (const Seen& s : log_)
    if (s.message == WM_DESTROY) order.push_back(s.hwnd);
  // WM_DESTROY goes from the innermost window outwards, with the owned window before the children.
  // Handles are freed only later, which is why top could still find its child while handling its
  // own message.
  EXPECT_EQ(order, (std::vector<HWND>{owned, grandchild, child, top}));
  for (HWND h : {top, child, grandchild, owned}) EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(GetFocus(), HWND());
  EXPECT_EQ(GetCapture(), HWND());
}

TEST_F(WindowTreeTest, CreateAnswerMinusOneMakesNoWindow) {
  WNDCLASS wc;
  wc.lpszClassName = "refuser";
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    // An answer of -1 to WM_CREATE calls the creation off, and CreateWindow then returns a null
    // handle.
    return m == WM_CREATE ? -1 : DefWindowProc(h, m, w, l);
  };
  ASSERT_TRUE(RegisterClass(wc));
  EXPECT_FALSE(RegisterClass(wc));  // once only
  EXPECT_FALSE(CreateWindow("refuser", "", WS_POPUP, 0, 0, 10, 10, HWND(), 0));
  EXPECT_FALSE(CreateWindow("no such class", "", WS_POPUP, 0, 0, 10, 10, HWND(), 0));
  EXPECT_FALSE(CreateWindow("probe", "", WS_CHILD, 0, 0, 10, 10, HWND(), 0));  // a child needs a parent
}

TEST_F(WindowTreeTest, GeometryAcrossParentsFramesAndTheScreen) {
  HWND top = Make(WS_POPUP | WS_CAPTION | WS_VISIBLE, {10, 20, 210, 220});
  HWND child = Make(WS_CHILD | WS_BORDER | WS_VISIBLE, {30, 40, 80, 90}, top, 5);
  const NonClientMetrics& m = Metrics();
  RECT r;
  ASSERT_TRUE(GetWindowRect(top, &r));
  EXPECT_EQ(r, (RECT{10, 20, 210, 220}));
  ASSERT_TRUE(GetClientRect(top, &r));
  // The frame is taken off on both sides and the caption once from the height. With a frame of 4
  // and a caption of 18, a 200 by 200 window keeps a client area of 192 by 174.
  EXPECT_EQ(r, (RECT{0, 0, 200 - 2 * m.FrameWidth, 200 - 2 * m.FrameWidth - m.CaptionHeight}));
  const int clientX = 10 + m.FrameWidth, clientY = 20 + m.FrameWidth + m.CaptionHeight;
  ASSERT_TRUE(GetWindowRect(child, &r));
  // A child's place counts from its parent's client corner, not from the parent's outer edge.
  EXPECT_EQ(r, (RECT{clientX + 30, clientY + 40, clientX + 80, clientY + 90}));
  POINT p{0, 0};
  ClientToScreen(child, &p);
  // One more than the child's corner at 30, 40, because WS_BORDER takes one pixel before the
  // client area starts.
  EXPECT_EQ(p, (POINT{static_cast<std::int16_t>(clientX + 31), static_cast<std::int16_t>(clientY + 41)}));
  ScreenToClient(top, &p);
  EXPECT_EQ(p, (POINT{31, 41}));
  POINT pts[2] = {{0, 0}, {5, 5}};
  MapWindowPoints(child, top, pts, 2);
  // The child's client corner lies at (31, 41) in top's client area, so (5, 5) maps to (36, 46).
  EXPECT_EQ(pts[1], (POINT{36, 46}));
  EXPECT_EQ(GetDlgItem(top, 5), child);
  EXPECT_EQ(GetDlgItem(top, 6), HWND());
  EXPECT_EQ(GetDlgCtrlID(child), 5);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), ScreenW);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), ScreenH);
  ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &r));
  EXPECT_EQ(r, (RECT{0, 0, ScreenW, ScreenH}));
}

TEST_F(WindowTreeTest, NonClientScaleGrowsFramesAndCaptions) {
  struct Case {
    int percent, frame, caption;
  };
  // Sizes grow from 4 and 18 in proportion, so 150 percent gives 6 and 27. The percentage is held
  // between 100 and 400: 50 acts like 100, and 900 gives 16 and 72.
  for (Case c : {Case{100, 4, 18}, Case{150, 6, 27}, Case{200, 8, 36}, Case{50, 4, 18}, Case{900, 16, 72}}) {
    SetNonClientScale(c.percent);
    EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), c.frame) << c.percent;
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), c.caption) << c.percent;
    HWND w = Make(WS_POPUP | WS_CAPTION, {0, 0, 200, 200});
    RECT r;
    GetClientRect(w, &r);
    EXPECT_EQ(r.Height(), 200 - 2 * c.frame - c.caption) << c.percent;
    DestroyWindow(w);
  }
  // WinTest's SetUp does not set this scale, so it is put back here for the tests that follow.
  SetNonClientScale(100);
}

TEST_F(WindowTreeTest, MaximisedPopupCoversTheScreenAndMovesKeepSizeOrPlace) {
  HWND w = Make(WS_POPUP, {5, 5, 50, 50});
  EXPECT_FALSE(IsWindowVisible(w));
  ShowWindow(w, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsWindowVisible(w));
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{0, 0, ScreenW, ScreenH}));
  // SWP_NOSIZE makes the two zeros after the position count for nothing: the window keeps its
  // full-screen size and now reaches past the screen's edge.
  SetWindowPos(w, HWND_TOP, 7, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{7, 8, 7 + ScreenW, 8 + ScreenH}));
  SetWindowPos(w, HWND_TOP, 0, 0, 30, 40, SWP_NOMOVE | SWP_NOZORDER);
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{7, 8, 37, 48}));
  // WM_SIZE carries the client size, width in the low word. This popup has no frame, so it equals
  // the window's 30 by 40.
  EXPECT_EQ(Got(w, WM_SIZE).back().lParam, MAKELPARAM(30, 40));
  MoveWindow(w, 1, 2, 3, 4, false);
  GetWindowRect(w, &r);
  // MoveWindow takes a width and a height, so 3 and 4 are added to the corner (1, 2).
  EXPECT_EQ(r, (RECT{1, 2, 4, 6}));
}

TEST_F(WindowTreeTest, ChildOfAHiddenParentIsNotVisible) {
  HWND top = Make(WS_POPUP, {0, 0, 100, 100});
  HWND child = Make(WS_CHILD | WS_VISIBLE, {0, 0, 10, 10}, top, 1);
  // The child has its own WS_VISIBLE, but a window counts as visible only if its parents are too.
  // Showing top is then enough, without touching the child.
  EXPECT_FALSE(IsWindowVisible(child));
  ShowWindow(top, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(child));
}

TEST_F(WindowTreeTest, TextGoesThroughTheMessagesAndIsCutToTheBuffer) {
  HWND w = Make(WS_POPUP, {0, 0, 10, 10});
  SetWindowText(w, "Quorbits from Far-Away");
  EXPECT_EQ(Got(w, WM_SETTEXT).size(), 1u);
  char buf[9];
  // Nine bytes hold eight characters and the terminator, which the returned count leaves out. The
  // window keeps the whole text, as the length of 22 below shows.
  EXPECT_EQ(GetWindowText(w, buf, sizeof buf), 8);
  EXPECT_STREQ(buf, "Quorbits");
  EXPECT_EQ(GetWindowTextLength(w), 22);
  char name[16];
  EXPECT_EQ(GetClassName(w, name, sizeof name), 5);
  EXPECT_STREQ(name, "probe");
}

TEST_F(WindowTreeTest, SiblingOrderIsCreationOrderAndRestacks) {
  HWND top = Make(WS_POPUP, {0, 0, 100, 100});
  HWND a = Make(WS_CHILD, {0, 0, 10, 10}, top, 1);
  HWND b = Make(WS_CHILD, {0, 0, 10, 10}, top, 2);
  HWND c = Make(WS_CHILD, {0, 0, 10, 10}, top, 3);
  // The child created first stands first among its siblings, and later ones are added behind it.
  EXPECT_EQ(GetWindow(top, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), HWND());
  EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
  // Placing a behind c turns the order a, b, c into b, c, a. The zeros are ignored because of
  // SWP_NOMOVE and SWP_NOSIZE.
  SetWindowPos(a, c, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), a);
}

}  // namespace
