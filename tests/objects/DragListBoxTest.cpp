// The drag list box: its 38-byte element (selection and selected text) and its drag
// reports to the parent.
#include <cstring>
#include <vector>

#include "objects/TDialog.h"
#include "objects/TDragListBox.h"
#include "objects/TNameList.h"
#include "objects/TransferElements.h"
#include "platform/win/Input.h"
#include "tests/objects/DialogFixture.h"

namespace {

// Has no responses to the drag reports, which makes it fit for the transfer tests and for checking
// that unanswered reports do no harm.
class TListDialog : public TDialog {
 public:
  explicit TListDialog(const DialogTemplate& t) : TDialog(nullptr, t) { List = NewChild<TDragListBox>(this, 1200); }
  TDragListBox* List;
};

// Adds responses that log every drag report in order of arrival, with its message and lParam.
class TReportingDialog : public TListDialog {
 public:
  using TListDialog::TListDialog;
  std::vector<std::pair<UINT, LPARAM>> Reports;
  bool CaptureHeldAtMove = false;
  void Button(TMessage& msg) { Reports.emplace_back(msg.Message, msg.LParam); }
  void Move(TMessage& msg) {
    Reports.emplace_back(msg.Message, msg.LParam);
    // Sampled inside the response, because the capture is already released by the time Pump
    // returns to the test.
    CaptureHeldAtMove = GetCapture() == List->HWindow;
  }
  const TResponseTable& GetResponseTable() const override { return Responses; }
  static const ResponseTable<TReportingDialog, TListDialog> Responses;
};

// Messages without an entry here fall back to the table of TListDialog.
const ResponseTable<TReportingDialog, TListDialog> TReportingDialog::Responses{
    {OnMessage(WM_DRAGBUTTON), &TReportingDialog::Button},
    {OnMessage(WM_DRAGMOVE), &TReportingDialog::Move},
};

class DragListBoxTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    names.Add("Alpha");
    // Longer than the 31 characters that Name can hold beside its terminator, so reading it back
    // must cut it.
    names.Add("A name that is a good deal longer than thirty-one characters");
    names.Add("Gamma");
    choice.Strings = names.Handle();
    choice.Selection = 0;
    std::memset(choice.Name, 0, sizeof choice.Name);
    // Matches none of the names, so a test can tell whether Name was shown, overwritten or left
    // alone.
    std::strcpy(choice.Name, "before");
  }
  template <class D>
  std::unique_ptr<D> Open() {
    auto d = std::make_unique<D>(tmpl);
    // The buffer is set before Create, which fills the controls from it. The dialog keeps using
    // choice itself, and a later TF_GETDATA writes there, so choice has to outlive the dialog.
    d->SetTransferBuffer(choice);
    EXPECT_TRUE(d->Create());
    return d;
  }

  DialogTemplate tmpl = TestDialog({TestList(1200, 10, 10), TestButton(1, "OK", 100, 10)});
  TNameList names{8, 8};
  TDragListData choice{};
};

TEST_F(DragListBoxTest, SettingFillsTheListAndSetsTheWindowText) {
  auto d = Open<TListDialog>();
  EXPECT_EQ(d->List->GetCount(), 3);
  EXPECT_EQ(d->List->GetString(2), "Gamma");
  EXPECT_EQ(d->List->GetSelIndex(), 0);
  char text[40];
  GetWindowText(d->List->HWindow, text, sizeof text);
  // Item 0 is "Alpha", yet the window text is "before": it comes from the Name field and not from
  // the selected item.
  EXPECT_STREQ(text, "before");
}

TEST_F(DragListBoxTest, GettingStoresSelectionAndAtMostThirtyOneCharacters) {
  struct Case {
    int select;
    int selection;
    const char* name;
  } cases[] = {
      {2, 2, "Gamma"},
      {1, 1, "A name that is a good deal long"},
      {-1, -1, "before"},  // nothing selected: Name stays as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.select);
    // The round before wrote into Name, so it is reset before a new dialog reads it.
    std::strcpy(choice.Name, "before");
    auto d = Open<TListDialog>();
    d->List->SetSelIndex(c.select);
    d->TransferData(TF_GETDATA);
    EXPECT_EQ(choice.Selection, c.selection);
    EXPECT_STREQ(choice.Name, c.name);
    // Getting writes the selection and the name but leaves the list handle as it was.
    EXPECT_EQ(choice.Strings, names.Handle());
  }
}

TEST_F(DragListBoxTest, NameWithoutTerminatorIsReadNoFurtherThanItsField) {
  // Fills all 32 bytes and leaves no zero, so reading has to stop at the end of the field.
  std::memset(choice.Name, 'x', sizeof choice.Name);
  auto d = Open<TListDialog>();
  // Larger than the field, so this buffer cannot be what cuts the text at 32.
  char text[64];
  GetWindowText(d->List->HWindow, text, sizeof text);
  EXPECT_EQ(std::strlen(text), 32u);
}

TEST_F(DragListBoxTest, SelectionOutOfRangeSelectsNothing) {
  choice.Selection = 7;
  auto d = Open<TListDialog>();
  EXPECT_EQ(d->List->GetSelIndex(), -1);
  // A value that is neither the stored 7 nor the expected -1, to prove that getting really writes
  // the field.
  choice.Selection = 5;
  d->TransferData(TF_GETDATA);
  EXPECT_EQ(choice.Selection, -1);
}

TEST_F(DragListBoxTest, PressMoveReleaseSelectsAndReportsToTheParent) {
  auto d = Open<TReportingDialog>();
  PresentFrame();
  RECT r;
  GetWindowRect(d->List->HWindow, &r);
  int x = r.left + 10, y = r.top + 4;  // on the first item
  Inject(HostEvent::Kind::MouseMove, x, y);
  Inject(HostEvent::Kind::MouseDown, x, y);
  Pump();
  EXPECT_EQ(d->List->GetSelIndex(), 0);  // the ordinary handling ran first
  EXPECT_TRUE(d->List->Dragging);
  Inject(HostEvent::Kind::MouseMove, x + 300, y + 200);  // outside the list: capture holds
  Inject(HostEvent::Kind::MouseUp, x + 300, y + 200);
  Pump();
  ASSERT_EQ(d->Reports.size(), 3u);
  // Press and release send the same message with a zero lParam, so the parent can tell them apart
  // only by their order or by the list's state.
  EXPECT_EQ(d->Reports[0], (std::pair<UINT, LPARAM>{WM_DRAGBUTTON, 0}));
  EXPECT_EQ(d->Reports[1].first, WM_DRAGMOVE);
  // The move report carries screen coordinates, the same ones that were injected, packed as two
  // 16-bit halves.
  EXPECT_EQ(d->Reports[1].second, MAKELPARAM(static_cast<std::uint16_t>(x + 300), static_cast<std::uint16_t>(y + 200)));
  EXPECT_TRUE(d->CaptureHeldAtMove);
  EXPECT_EQ(d->Reports[2], (std::pair<UINT, LPARAM>{WM_DRAGBUTTON, 0}));
  EXPECT_FALSE(d->List->Dragging);
  EXPECT_NE(GetCapture(), d->List->HWindow);
  EXPECT_EQ(d->List->GetSelIndex(), 2);  // the selection followed the pointer down the list
}

TEST_F(DragListBoxTest, ReportsNeverReachTheDialogManager) {
  // WM_USER + 1 is also DM_SETDEFID: a dialog without drag responses keeps its default button.
  auto d = Open<TListDialog>();
  // Read after creation, so a difference at the end can only come from the press, move and release
  // in between.
  LRESULT before = SendMessage(d->HWindow, DM_GETDEFID, 0, 0);
  RECT r;
  GetWindowRect(d->List->HWindow, &r);
  Inject(HostEvent::Kind::MouseMove, r.left + 10, r.top + 4);
  Inject(HostEvent::Kind::MouseDown, r.left + 10, r.top + 4);
  Inject(HostEvent::Kind::MouseUp, r.left + 10, r.top + 4);
  Pump();
  EXPECT_EQ(SendMessage(d->HWindow, DM_GETDEFID, 0, 0), before);
}

}  // namespace
