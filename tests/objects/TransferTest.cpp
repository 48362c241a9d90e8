// Transfer buffers: the children read and write their elements in creation order, each
// advancing by its size; children out of the transfer take no place.
#include <cstring>

#include "objects/TCheckBox.h"
#include "objects/TDialog.h"
#include "objects/TDragListBox.h"
#include "objects/TEdit.h"
#include "objects/TListBox.h"
#include "objects/TNameList.h"
#include "objects/TRadioButton.h"
#include "objects/TScrollBar.h"
#include "objects/TStatic.h"
#include "objects/TransferElements.h"
#include "tests/objects/DialogFixture.h"

namespace {

#pragma pack(push, 2)
// Member order must match the order in which TTransferDialog creates its children, since no
// element carries an id. The packing to 2 keeps padding out, so each member starts where the one
// before ends: Drag at 18 plus its 38 bytes gives Edit at 56, and 56 + 16 is the 72 asserted
// below.
struct Record {
  TScrollBarData Bar;    // 0
  std::uint16_t Check;   // 6
  std::uint16_t RadioA;  // 8
  std::uint16_t RadioB;  // 10
  TListBoxData List;     // 12
  TDragListData Drag;    // 18
  char Edit[16];         // 56
};
#pragma pack(pop)
static_assert(sizeof(Record) == 72);

// Ids 10 to 17 are the ones TTransferDialog's constructor binds its children to. Control 16 is a
// plain list here and becomes a drag list only through the object bound to it.
DialogTemplate TransferTemplate() {
  return TestDialog({TestBar(10, 4, 4), TestCheck(11, 4, 16), TestRadio(12, 4, 28, true), TestRadio(13, 70, 28, false),
                     TestStatic(14, 4, 40), TestList(15, 4, 50), TestList(16, 90, 50), TestEdit(17, 4, 112)},
                    200, 130);
}

class TTransferDialog : public TDialog {
 public:
  // The order of these NewChild calls fixes the layout of the buffer; swapping two of them would
  // make both read the other's bytes.
  explicit TTransferDialog(const DialogTemplate& t) : TDialog(nullptr, t) {
    Bar = NewChild<TScrollBar>(this, 10);
    Check = NewChild<TCheckBox>(this, 11);
    RadioA = NewChild<TRadioButton>(this, 12);
    RadioB = NewChild<TRadioButton>(this, 13);
    Label = NewChild<TStatic>(this, 14, 32);
    // Record has no member for the label, which sits between RadioB and List, so it has to leave
    // the transfer.
    Label->DisableTransfer();
    List = NewChild<TListBox>(this, 15);
    Drag = NewChild<TDragListBox>(this, 16);
    // The 16 is also the size of the edit's element, so it must equal the length of Record::Edit.
    Edit = NewChild<TEdit>(this, 17, 16);
  }
  TScrollBar* Bar;
  TCheckBox* Check;
  TRadioButton *RadioA, *RadioB;
  TStatic* Label;
  TListBox* List;
  TDragListBox* Drag;
  TEdit* Edit;
};

class TransferTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    names.Add("first");
    names.Add("second");
    names.Add("third");
    record.Bar = {-20, 40, 15};
    record.Check = 1;
    record.RadioA = 0;
    record.RadioB = 1;
    // Both lists are given the same strings through one handle; names is a fixture member and so
    // outlives the dialogs local to each test.
    record.List = {names.Handle(), 2};
    record.Drag.Strings = names.Handle();
    record.Drag.Selection = 0;
    std::memset(record.Drag.Name, 0, sizeof record.Drag.Name);
    std::strcpy(record.Drag.Name, "shown as text");
    std::memset(record.Edit, 0, sizeof record.Edit);
    std::strcpy(record.Edit, "typed");
  }

  // The buffer is set before Create because creating the dialog already copies it into the
  // controls. The dialog keeps using the fixture's record, which a later TF_GETDATA overwrites.
  // EXPECT_TRUE is used since ASSERT_TRUE cannot return from a function with a result.
  std::unique_ptr<TTransferDialog> Open() {
    auto dialog = std::make_unique<TTransferDialog>(tmpl);
    dialog->SetTransferBuffer(record);
    EXPECT_TRUE(dialog->Create());
    return dialog;
  }

  DialogTemplate tmpl = TransferTemplate();
  TNameList names{8, 8};
  Record record{};
};

TEST_F(TransferTest, SetupPutsEveryElementIntoItsControl) {
  auto d = Open();
  HWND h = d->HWindow;
  int low = 0, high = 0;
  GetScrollRange(GetDlgItem(h, 10), SB_CTL, &low, &high);
  EXPECT_EQ(low, -20);
  EXPECT_EQ(high, 40);
  EXPECT_EQ(GetScrollPos(GetDlgItem(h, 10), SB_CTL), 15);
  EXPECT_EQ(IsDlgButtonChecked(h, 11), 1u);
  EXPECT_EQ(IsDlgButtonChecked(h, 12), 0u);
  EXPECT_EQ(IsDlgButtonChecked(h, 13), 1u);
  EXPECT_EQ(d->List->GetCount(), 3);
  EXPECT_EQ(d->List->GetSelIndex(), 2);
  EXPECT_EQ(d->Drag->GetSelIndex(), 0);
  EXPECT_EQ(d->Drag->GetString(1), "second");
  char text[40];
  GetWindowText(GetDlgItem(h, 16), text, sizeof text);
  // The text comes from Drag.Name, not from the selected string, which is "first".
  EXPECT_STREQ(text, "shown as text");
  GetDlgItemText(h, 17, text, sizeof text);
  EXPECT_STREQ(text, "typed");
  GetDlgItemText(h, 14, text, sizeof text);
  EXPECT_STREQ(text, "label");  // out of the transfer: keeps the template's text
}

TEST_F(TransferTest, GetReadsEveryControlBackInOrder) {
  auto d = Open();
  HWND h = d->HWindow;
  // -5 lies inside the range -20 to 40, so the control keeps it unclamped.
  SetScrollPos(GetDlgItem(h, 10), SB_CTL, -5, false);
  CheckDlgButton(h, 11, BST_UNCHECKED);
  // Checks 12 and clears the rest of 12 to 13, reversing what SetUp stored.
  CheckRadioButton(h, 12, 13, 12);
  // -1 clears the selection and must come back as -1.
  d->List->SetSelIndex(-1);
  d->Drag->SetSelIndex(2);
  SetDlgItemText(h, 17, "changed");
  d->TransferData(TF_GETDATA);
  EXPECT_EQ(record.Bar.LowValue, -20);
  EXPECT_EQ(record.Bar.HighValue, 40);
  EXPECT_EQ(record.Bar.Position, -5);
  EXPECT_EQ(record.Check, 0);
  EXPECT_EQ(record.RadioA, 1);
  EXPECT_EQ(record.RadioB, 0);
  EXPECT_EQ(record.List.Strings, names.Handle());  // getting leaves Strings alone
  EXPECT_EQ(record.List.Selection, -1);
  EXPECT_EQ(record.Drag.Selection, 2);
  // Reading back replaces the name given in SetUp with the string at the new selection, index 2.
  EXPECT_STREQ(record.Drag.Name, "third");
  EXPECT_STREQ(record.Edit, "changed");
}

TEST_F(TransferTest, ChildrenOutOfTheTransferTakeNoPlace) {
  // Without the two lists the edit's element follows the radio buttons directly.
  auto d = std::make_unique<TTransferDialog>(tmpl);
  // Both lists leave before Create, which runs the first transfer.
  d->List->DisableTransfer();
  d->Drag->DisableTransfer();
  // Needs no packing: 6 bytes of bar and three 2-byte words put Edit at 12, where the list's
  // element would otherwise start.
  struct {
    TScrollBarData Bar;
    std::uint16_t Words[3];
    char Edit[16];
  } shortRecord{{0, 10, 3}, {1, 1, 0}, "short"};
  d->SetTransferBuffer(shortRecord);
  ASSERT_TRUE(d->Create());
  char text[20];
  GetDlgItemText(d->HWindow, 17, text, sizeof text);
  EXPECT_STREQ(text, "short");
  EXPECT_EQ(d->List->GetCount(), 0);
}

TEST_F(TransferTest, BufferShorterThanTheElementsStopsBeforeTheOneThatDoesNotFit) {
  auto d = std::make_unique<TTransferDialog>(tmpl);
  // Two bytes longer than the size passed on, so a 2-byte write for radio A would land in bytes 8
  // and 9, where the test can see it.
  std::uint8_t bytes[10] = {};
  d->SetTransferBuffer(bytes, 8);  // the bar (6) fits, the check box (2) fits, radio A would not
  // Each transfer, in and out, says where the buffer ended.
  const std::string said = "TransferData: the transfer buffer (8 bytes) ends before control 12's element\n";
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(d->Create());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), said);
  // Checked so that a write past the end would leave a nonzero value rather than the zeros already
  // there.
  CheckDlgButton(d->HWindow, 12, BST_CHECKED);
  SetScrollPos(GetDlgItem(d->HWindow, 10), SB_CTL, 0, false);
  CheckDlgButton(d->HWindow, 11, BST_CHECKED);
  ::testing::internal::CaptureStderr();
  d->TransferData(TF_GETDATA);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), said);
  EXPECT_EQ(bytes[6], 1);  // the check box
  EXPECT_EQ(bytes[8], 0);  // nothing written past the size given
  EXPECT_EQ(bytes[9], 0);
}

TEST_F(TransferTest, ElementSizes) {
  // The dialog is never created: sizes are asked of the objects alone, with no buffer and no
  // windows.
  TTransferDialog d(tmpl);
  EXPECT_EQ(d.Bar->Transfer(nullptr, TF_SIZEDATA), 6u);
  EXPECT_EQ(d.Check->Transfer(nullptr, TF_SIZEDATA), 2u);
  EXPECT_EQ(d.RadioA->Transfer(nullptr, TF_SIZEDATA), 2u);
  EXPECT_EQ(d.List->Transfer(nullptr, TF_SIZEDATA), 6u);
  // Equals the distance from Drag to Edit in Record, 56 - 18. With radio B's 2 bytes, the sizes
  // add up to 72.
  EXPECT_EQ(d.Drag->Transfer(nullptr, TF_SIZEDATA), 38u);
  EXPECT_EQ(d.Edit->Transfer(nullptr, TF_SIZEDATA), 16u);
}

}  // namespace
