// Control objects on real controls: scroll-bar codes and clamping, list-box selection
// texts, edit length limits.
#include <cstring>
#include <string>

#include "objects/TDialog.h"
#include "objects/TEdit.h"
#include "objects/TListBox.h"
#include "objects/TNameList.h"
#include "objects/TScrollBar.h"
#include "tests/objects/DialogFixture.h"

namespace {

// Logs each position asked for before the base class clamps it, so a test can tell the request
// from the result.
class TCountingBar : public TScrollBar {
 public:
  using TScrollBar::TScrollBar;
  std::vector<int> Asked;
  void SetPosition(int position) override {
    Asked.push_back(position);
    TScrollBar::SetPosition(position);
  }
};

class TControlsDialog : public TDialog {
 public:
  // The ids must match those in the fixture's template, because each object is tied to its control
  // by id. The edit's 32 is a text length that counts the terminator.
  explicit TControlsDialog(const DialogTemplate& t) : TDialog(nullptr, t) {
    Bar = NewChild<TCountingBar>(this, 10);
    List = NewChild<TListBox>(this, 15);
    Edit = NewChild<TEdit>(this, 17, 32);
  }
  TCountingBar* Bar;
  TListBox* List;
  TEdit* Edit;
};

class ControlObjectsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    d = std::make_unique<TControlsDialog>(tmpl);
    ASSERT_TRUE(d->Create());
    // A range with a negative end shows that positions are handled as signed values.
    d->Bar->SetRange(-10, 30);
  }
  void TearDown() override {
    // The dialog goes first, while the window system its windows belong to is still running.
    d.reset();
    DialogTest::TearDown();
  }

  DialogTemplate tmpl = TestDialog({TestBar(10, 4, 4), TestList(15, 4, 20), TestEdit(17, 4, 90)});
  std::unique_ptr<TControlsDialog> d;
};

TEST_F(ControlObjectsTest, EveryScrollCodeGoesThroughSetPosition) {
  struct Case {
    WPARAM code;
    int thumb;
    int start;
    // The position before clamping; result is what the bar then holds. A page down from 25 asks
    // for 35 and ends at 30, the top of the range.
    int asked;
    int result;
  } cases[] = {
      {SB_LINEUP, 0, 5, 4, 4},           {SB_LINEDOWN, 0, 5, 6, 6},    {SB_PAGEUP, 0, 5, -5, -5},
      {SB_PAGEDOWN, 0, 25, 35, 30},      {SB_PAGEUP, 0, -8, -18, -10}, {SB_THUMBTRACK, 17, 5, 17, 17},
      {SB_THUMBPOSITION, -3, 5, -3, -3}, {SB_TOP, 0, 5, -10, -10},     {SB_BOTTOM, 0, 5, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " from " << c.start);
    d->Bar->SetPosition(c.start);
    // Setting the start position was logged too, so the log is emptied before the scroll under
    // test.
    d->Bar->Asked.clear();
    d->Bar->ScrollFromParent(c.code, static_cast<std::int16_t>(c.thumb));
    ASSERT_EQ(d->Bar->Asked.size(), 1u);
    EXPECT_EQ(d->Bar->Asked[0], c.asked);
    EXPECT_EQ(d->Bar->GetPosition(), c.result);
  }
  d->Bar->Asked.clear();
  // The end of a scroll carries no new position, so SetPosition must not be called.
  d->Bar->ScrollFromParent(SB_ENDSCROLL, 0);
  EXPECT_TRUE(d->Bar->Asked.empty());
}

TEST_F(ControlObjectsTest, RangeTravelsWithThePosition) {
  d->Bar->SetPosition(12);
  // The old position 12 lies outside the new range and has to come down to 5 or less.
  d->Bar->SetRange(0, 5);
  int low, high;
  d->Bar->GetRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 5);
  EXPECT_LE(d->Bar->GetPosition(), 5);
}

TEST_F(ControlObjectsTest, SelectedStringIsCopiedWithinTheLimit) {
  d->List->AddString("Harbour");
  d->List->AddString("Sunset");
  char buffer[8];
  // The filler shows which bytes a call has written.
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(d->List->GetSelString(buffer, 4), -1);  // nothing selected: no copy
  EXPECT_EQ(buffer[0], '#');
  ASSERT_TRUE(d->List->SetSelIndex(0));
  EXPECT_EQ(d->List->GetSelString(buffer, 4), 4);
  EXPECT_STREQ(buffer, "Harb");
  // Four characters and the terminator take bytes 0 to 4, so byte 5 keeps its filler.
  EXPECT_EQ(buffer[5], '#');
  // The limit does not count the terminator: 7 characters and a zero fill the 8 bytes exactly.
  EXPECT_EQ(d->List->GetSelString(buffer, 7), 7);
  EXPECT_STREQ(buffer, "Harbour");
  // A refused index also drops the earlier selection of item 0.
  EXPECT_FALSE(d->List->SetSelIndex(9));
  EXPECT_EQ(d->List->GetSelIndex(), -1);
  EXPECT_EQ(d->List->GetString(9), "");
}

TEST_F(ControlObjectsTest, ListFromAnUnknownHandleIsEmpty) {
  std::uint32_t gone;
  {
    TNameList names(4, 4);
    names.Add("x");
    // The handle outlives its list, which is destroyed at the end of this block.
    gone = names.Handle();
  }
  d->List->AddString("old");
  // The list-box element laid out by hand: a 4-byte handle, then a 2-byte selection.
  unsigned char element[6];
  std::memcpy(element, &gone, 4);
  std::int16_t selection = 0;
  std::memcpy(element + 4, &selection, 2);
  // The old entry must go even though the handle leads to no list.
  d->List->Transfer(element, TF_SETDATA);
  EXPECT_EQ(d->List->GetCount(), 0);
}

TEST_F(ControlObjectsTest, EditTakesOneCharacterLessThanItsTextLength) {
  SetFocus(d->Edit->HWindow);
  // Of the 40 characters sent, 31 are kept; the last of the 32 places belongs to the terminator.
  for (int i = 0; i < 40; ++i) SendMessage(d->Edit->HWindow, WM_CHAR, static_cast<WPARAM>('a' + i % 26), 0);
  EXPECT_EQ(d->Edit->GetText().size(), 31u);
  char element[32];
  d->Edit->Transfer(element, TF_GETDATA);
  EXPECT_EQ(std::strlen(element), 31u);
}

}  // namespace
