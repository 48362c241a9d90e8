/*
 * Checks a drop-down list combo by opening it, picking from it and leaving it again, through
 * clicks and keys at real positions. The combo owns a separate list window, which the tests fetch
 * and click directly, while results are read back from the combo and from the parent's log of
 * notifications. Each test starts from three colours with the first one chosen, so a changed
 * choice can be told from an untouched one.
 */
#include "platform/controls/ComboBox.h"

#include "platform/controls/ListBox.h"
#include "tests/controls/ControlsFixture.h"

namespace {

class ComboBoxTest : public ControlsTest {
 protected:
  HWND Combo() {
    HWND c = Control("combobox", "", WS_TABSTOP | CBS_DROPDOWNLIST, RECT{10, 10, 130, 110}, 80);
    for (const char* s : {"red", "green", "blue"}) SendMessage(c, CB_ADDSTRING, 0, PtrParam(s));
    SendMessage(c, CB_SETCURSEL, 0, 0);
    return c;
  }
  int Sel(HWND c) { return static_cast<int>(SendMessage(c, CB_GETCURSEL, 0, 0)); }
  bool Dropped(HWND c) { return SendMessage(c, CB_GETDROPPEDSTATE, 0, 0) != 0; }
};

TEST_F(ComboBoxTest, ClosedItShowsOneLineAndDropsItsListOverTheDialog) {
  HWND c = Combo();
  RECT r;
  GetWindowRect(c, &r);
  // The combo was created 100 pixels high, but closed it takes up only its one line.
  EXPECT_LT(r.Height(), 40);  // the template height is the dropped list's room
  Click(c, 10, 5);
  ASSERT_TRUE(Dropped(c));
  HWND list = GetComboList(c);
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(GetParent(list), parent_);  // a popup of the dialog, not a child inside it
  RECT item;
  // Asking the list for the row's rectangle keeps the click on the third entry whatever the font
  // height.
  GetListBoxItemRect(list, 2, &item);
  Click(list, item.left + 5, (item.top + item.bottom) / 2);
  EXPECT_FALSE(Dropped(c));
  EXPECT_EQ(Sel(c), 2);
  std::vector<int> codes = Notices(c);
  // Codes for opening and closing may be logged as well, so only the selection change is counted;
  // it must be reported once.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_SELCHANGE), 1);
  char text[16] = {};
  SendMessage(c, CB_GETLBTEXT, 2, PtrParam(text));
  EXPECT_STREQ(text, "blue");
}

TEST_F(ComboBoxTest, EscapeOrAClickElsewhereClosesWithoutChoosing) {
  HWND c = Combo();
  Click(c, 10, 5);
  ASSERT_TRUE(Dropped(c));
  // Moves the mark inside the open list. The Escape that follows must drop that move, leaving
  // entry 0 chosen.
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_FALSE(Dropped(c));
  EXPECT_EQ(Sel(c), 0);
  Click(c, 10, 5);
  ASSERT_TRUE(Dropped(c));
  // The combo ends at x = 130, so a point at 250 lies clear of both it and its list.
  Click(parent_, 250, 180);  // outside the list
  EXPECT_FALSE(Dropped(c));
  EXPECT_EQ(Sel(c), 0);
  // The focus is still on the combo after the list closed, so the same key that was only a trial
  // before now moves the choice from 0 to 1.
  Key(VK_DOWN);  // closed: the arrows change the choice at once
  EXPECT_EQ(Sel(c), 1);
  EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 3);
  SendMessage(c, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(c, CB_GETCOUNT, 0, 0), 0);
}

}  // namespace
