#include "platform/controls/ListBox.h"

#include "platform/win/Input.h"
#include "tests/controls/ControlsFixture.h"

namespace {

class ListBoxTest : public ControlsTest {
 protected:
  HWND List(DWORD extra = 0, int count = 20) {
    HWND l = Control("listbox", "", WS_BORDER | WS_VSCROLL | LBS_NOTIFY | WS_TABSTOP | extra, RECT{10, 10, 130, 120},
                     60);
    for (int i = 0; i < count; ++i) {
      std::string s = "item " + std::to_string(i);
      SendMessage(l, LB_ADDSTRING, 0, PtrParam(s.c_str()));
    }
    return l;
  }
  POINT ItemPoint(HWND l, int index) {
    RECT r;
    GetListBoxItemRect(l, index, &r);
    return POINT{static_cast<std::int16_t>(r.left + 10), static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  }
  int Sel(HWND l) { return static_cast<int>(SendMessage(l, LB_GETCURSEL, 0, 0)); }
  int Top(HWND l) { return static_cast<int>(SendMessage(l, LB_GETTOPINDEX, 0, 0)); }
  std::string Item(HWND l, int i) {
    char buffer[64] = {};
    SendMessage(l, LB_GETTEXT, static_cast<WPARAM>(i), PtrParam(buffer));
    return buffer;
  }
};

TEST_F(ListBoxTest, ItemsCountTextDeleteReset) {
  HWND l = List(0, 3);
  EXPECT_EQ(SendMessage(l, LB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(Item(l, 1), "item 1");
  EXPECT_EQ(SendMessage(l, LB_GETTEXTLEN, 2, 0), 6);
  EXPECT_EQ(SendMessage(l, LB_GETTEXT, 3, PtrParam(nullptr)), LB_ERR);
  EXPECT_EQ(SendMessage(l, LB_INSERTSTRING, 0, PtrParam("first")), 0);
  SendMessage(l, LB_SETCURSEL, 2, 0);
  EXPECT_EQ(SendMessage(l, LB_DELETESTRING, 0, 0), 3);
  EXPECT_EQ(Sel(l), 1);  // the selection moves with its item
  EXPECT_EQ(Item(l, 1), "item 1");
  SendMessage(l, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(l, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Sel(l), LB_ERR);
}

TEST_F(ListBoxTest, SortedAndUnsortedOrder) {
  HWND plain = List(0, 0);
  HWND sorted = List(LBS_SORT, 0);
  for (const char* s : {"b", "C", "a"}) {
    SendMessage(plain, LB_ADDSTRING, 0, PtrParam(s));
    SendMessage(sorted, LB_ADDSTRING, 0, PtrParam(s));
  }
  EXPECT_EQ(Item(plain, 0) + Item(plain, 1) + Item(plain, 2), "bCa");
  EXPECT_EQ(Item(sorted, 0) + Item(sorted, 1) + Item(sorted, 2), "abC");
}

TEST_F(ListBoxTest, ClickSelectsAndNotifiesAndDragKeepsSelecting) {
  HWND l = List();
  POINT p = ItemPoint(l, 2);
  Press(l, p.x, p.y);
  EXPECT_EQ(Sel(l), 2);
  EXPECT_EQ(GetCapture(), l);
  POINT q = ItemPoint(l, 4);
  MoveTo(l, q.x, q.y);
  EXPECT_EQ(Sel(l), 4);
  MoveTo(l, q.x + 300, q.y);  // outside sideways: still the row under the pointer
  EXPECT_EQ(Sel(l), 4);
  Release(l, q.x, q.y);
  EXPECT_EQ(GetCapture(), HWND());
  std::vector<int> want{LBN_SETFOCUS, LBN_SELCHANGE, LBN_SELCHANGE};
  EXPECT_EQ(Notices(l), want);
  Click(l, q.x, q.y);  // same item: no change notice
  EXPECT_EQ(Notices(l).size(), 3u);
}

TEST_F(ListBoxTest, DoubleClickNotifies) {
  HWND l = List();
  POINT p = ItemPoint(l, 1);
  DoubleClick(l, p.x, p.y);
  std::vector<int> codes = Notices(l);
  EXPECT_EQ(std::count(codes.begin(), codes.end(), LBN_DBLCLK), 1);
  EXPECT_EQ(Sel(l), 1);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndKeepItInView) {
  HWND l = List();
  SetFocus(l);
  int visible = 0;
  RECT r;
  GetClientRect(l, &r);
  visible = r.Height() / static_cast<int>(SendMessage(l, LB_GETITEMHEIGHT, 0, 0));
  struct Step {
    std::uint16_t vk;
    int sel;
  } steps[] = {
      {VK_DOWN, 0}, {VK_DOWN, 1},           {VK_UP, 0},    {VK_UP, 0}, {VK_END, 19},
      {VK_HOME, 0}, {VK_NEXT, visible - 1}, {VK_PRIOR, 0},
  };
  for (const Step& s : steps) {
    Key(s.vk);
    EXPECT_EQ(Sel(l), s.sel) << s.vk;
    EXPECT_LE(Top(l), Sel(l));
    EXPECT_GT(Top(l) + visible, Sel(l));
  }
}

TEST_F(ListBoxTest, SetTopIndexScrollsWithoutSelecting) {
  HWND l = List();
  EXPECT_EQ(SendMessage(l, LB_SETTOPINDEX, 7, 0), 0);
  EXPECT_EQ(Top(l), 7);
  EXPECT_EQ(Sel(l), LB_ERR);
  SendMessage(l, LB_SETCURSEL, 3, 0);  // selecting scrolls it into view
  EXPECT_EQ(Top(l), 3);
  EXPECT_EQ(SendMessage(l, LB_SETTOPINDEX, 20, 0), LB_ERR);
  EXPECT_EQ(Top(l), 3);
}

TEST_F(ListBoxTest, AListStopsAtItsLastFullPage) {
  HWND l = List();
  RECT r;
  GetClientRect(l, &r);
  const int visible = r.Height() / static_cast<int>(SendMessage(l, LB_GETITEMHEIGHT, 0, 0));
  const int last = 20 - visible;  // the top index that shows the last page whole
  ASSERT_GT(last, 1);
  // Asked for a top near the end (as a dialog asks for its selection), by the bar's end
  // or by a line down at the end: the last page, never an empty row below it.
  EXPECT_EQ(SendMessage(l, LB_SETTOPINDEX, 18, 0), 0);
  EXPECT_EQ(Top(l), last);
  SendMessage(l, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Top(l), last);
  SendMessage(l, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(Top(l), last);
  // Items going from the end bring the rest back into the page.
  SendMessage(l, LB_DELETESTRING, 19, 0);
  SendMessage(l, LB_DELETESTRING, 18, 0);
  EXPECT_EQ(Top(l), last - 2);
  // A taller list shows more of its end, not empty rows.
  MoveWindow(l, 10, 10, 120, r.Height() + 2 + 3 * static_cast<int>(SendMessage(l, LB_GETITEMHEIGHT, 0, 0)), true);
  EXPECT_EQ(Top(l), last - 5);
  // A list shorter than its page does not scroll at all.
  HWND few = List(0, 3);
  EXPECT_EQ(SendMessage(few, LB_SETTOPINDEX, 2, 0), 0);
  EXPECT_EQ(Top(few), 0);
}

}  // namespace
