// The wheel over each control: lists scroll three lines a notch (the combo's dropped list
// too), a focused scroll bar steps a line a notch, the rest passes the wheel to the
// dialog. The wheel goes to the control under the pointer, wherever the focus is.
#include <functional>

#include "platform/controls/ComboBox.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ScrollBar.h"
#include "tests/controls/ControlsFixture.h"

namespace {

class WheelTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    // The dialog moves a bar a line for each line code, as the dialog objects do.
    ProbeOf(parent_).answer = [](HWND, UINT m, WPARAM w, LPARAM l) -> std::optional<LRESULT> {
      if (m != WM_VSCROLL && m != WM_HSCROLL) return std::nullopt;
      HWND bar(HIWORD(l));
      if (w == SB_LINEUP || w == SB_LINEDOWN)
        SetScrollPos(bar, SB_CTL, GetScrollPos(bar, SB_CTL) + (w == SB_LINEUP ? -1 : 1), true);
      return 0;
    };
  }
  HWND List() {
    HWND l = Control("listbox", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP, RECT{10, 10, 130, 120}, 60);
    for (int i = 0; i < 40; ++i) {
      std::string s = "item " + std::to_string(i);
      SendMessage(l, LB_ADDSTRING, 0, PtrParam(s.c_str()));
    }
    return l;
  }
  HWND Bar(DWORD kind) {
    HWND b = Control("scrollbar", "", kind | WS_TABSTOP,
                     kind == SBS_VERT ? RECT{150, 10, 166, 170} : RECT{150, 180, 290, 196}, 50);
    SetScrollRange(b, SB_CTL, 0, 100, false);
    SetScrollPos(b, SB_CTL, 50, false);
    return b;
  }
  HWND Combo() {
    HWND c = Control("combobox", "", WS_TABSTOP | CBS_DROPDOWNLIST, RECT{180, 10, 290, 90}, 80);
    for (int i = 0; i < 30; ++i) {
      std::string s = "colour " + std::to_string(i);
      SendMessage(c, CB_ADDSTRING, 0, PtrParam(s.c_str()));
    }
    SendMessage(c, CB_SETCURSEL, 0, 0);
    return c;
  }
  static int Top(HWND list) { return static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0)); }
  // Turns the wheel with the pointer on the window's client point (x, y).
  void Turn(HWND h, int x, int y, int turn) {
    POINT p = ScreenPoint(h, x, y);
    HostEvent e;
    e.kind = HostEvent::Kind::Wheel;
    e.x = p.x;
    e.y = p.y;
    e.wheel = turn;
    host_->Inject(e);
    Pump();
  }
};

// What a case turns the wheel over, where, and what the turns move.
struct Target {
  HWND under;
  POINT at;  // client point of `under`
  std::function<int()> moved;
};

TEST_F(WheelTest, EachControlTakesTheWheelUnderThePointer) {
  constexpr int Down = -WHEEL_DELTA, Up = WHEEL_DELTA;  // a notch towards, away from the user
  auto listTop = [](HWND l, POINT at) { return Target{l, at, [l] { return Top(l); }}; };
  auto barPos = [](HWND b, POINT at) { return Target{b, at, [b] { return GetScrollPos(b, SB_CTL); }}; };
  // The controls of the cases, made as each case starts.
  auto aList = [&] { return listTop(List(), {20, 20}); };
  auto listsOwnBar = [&] {
    HWND l = List();
    return Target{GetWindow(l, GW_CHILD), {4, 40}, [l] { return Top(l); }};
  };
  auto listBesideFocusedBar = [&] {
    SetFocus(Bar(SBS_VERT));
    return aList();
  };
  auto focusedBar = [&](DWORD kind, POINT at) {
    return [=, this] {
      HWND b = Bar(kind);
      SetFocus(b);
      return barPos(b, at);
    };
  };
  auto unfocusedBar = [&] {
    HWND b = Bar(SBS_VERT);
    SetFocus(List());
    return barPos(b, {8, 80});
  };
  auto droppedCombo = [&] {
    HWND c = Combo();
    Click(c, 10, 5);
    return listTop(GetComboList(c), {10, 10});
  };
  auto closedCombo = [&] {
    HWND c = Combo();
    return Target{c, {10, 5}, [c] { return static_cast<int>(SendMessage(c, CB_GETCURSEL, 0, 0)); }};
  };
  struct Case {
    const char* what;
    std::function<Target()> make;
    std::vector<int> turns;
    int before, after;
  } cases[] = {
      {"a list scrolls three lines a notch and stops at its top", aList, {Up, Down, Down, Up}, 0, 3},
      {"parts of a notch add up", aList, {Down / 2, Down / 2, Down / 2}, 0, 3},
      {"a turn back drops the part kept", aList, {Down, Down / 2, Up}, 0, 0},
      {"over a list's own bar the list scrolls", listsOwnBar, {Down}, 0, 3},
      {"the list under the pointer scrolls, not the focused bar", listBesideFocusedBar, {Down}, 0, 3},
      {"a focused bar steps a line a notch", focusedBar(SBS_VERT, {8, 80}), {Down, Down, Up / 2, Down * 3}, 50, 55},
      {"away from the user is left on a bar across", focusedBar(SBS_HORZ, {70, 8}), {Up, Up}, 50, 48},
      {"a bar without the focus stays", unfocusedBar, {Down, Up * 2}, 50, 50},
      {"a combo's dropped list scrolls", droppedCombo, {Down, Down}, 0, 6},
      {"a closed combo keeps its choice", closedCombo, {Down, Up * 2}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Target t = c.make();
    Pump();
    ASSERT_TRUE(t.under);
    EXPECT_EQ(t.moved(), c.before);
    for (int turn : c.turns) Turn(t.under, t.at.x, t.at.y, turn);
    EXPECT_EQ(t.moved(), c.after);
    for (HWND w = GetWindow(parent_, GW_CHILD); w; w = GetWindow(parent_, GW_CHILD)) DestroyWindow(w);
    Pump();
  }
}

}  // namespace
