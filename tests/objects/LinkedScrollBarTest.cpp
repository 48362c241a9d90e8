// The linked pair: the upper bar never goes below the lower bar's thumb and the lower
// bar never above the upper's, after each bar's first (unchecked) setting.
#include "objects/TDialog.h"
#include "objects/TLinkedScrollBar.h"
#include "objects/TransferElements.h"
#include "tests/objects/DialogFixture.h"

namespace {

constexpr int UpperId = 1106, LowerId = 1107;

class TSpeedDialog : public TDialog {
 public:
  explicit TSpeedDialog(const DialogTemplate& t) : TDialog(nullptr, t) {
    Upper = NewChild<TLinkedScrollBar>(this, UpperId, true);
    Lower = NewChild<TLinkedScrollBar>(this, LowerId, false);
    Upper->SetPartner(Lower);
    Lower->SetPartner(Upper);
  }
  TLinkedScrollBar* Upper;
  TLinkedScrollBar* Lower;
};

struct Pair {
  TScrollBarData Upper, Lower;
};

class LinkedScrollBarTest : public DialogTest {
 protected:
  std::unique_ptr<TSpeedDialog> Open(int upper, int lower) {
    record = Pair{{-50, 50, static_cast<std::int16_t>(upper)}, {-50, 50, static_cast<std::int16_t>(lower)}};
    auto d = std::make_unique<TSpeedDialog>(tmpl);
    d->SetTransferBuffer(record);
    EXPECT_TRUE(d->Create());
    return d;
  }
  // The bar's report to the dialog, as the control sends it.
  void Scroll(TSpeedDialog& d, int id, WPARAM code, int thumb = 0) {
    HWND bar = GetDlgItem(d.HWindow, id);
    SendMessage(d.HWindow, WM_HSCROLL, code, MAKELPARAM(static_cast<std::uint16_t>(thumb), bar.value));
  }
  int Thumb(TSpeedDialog& d, int id) { return GetScrollPos(GetDlgItem(d.HWindow, id), SB_CTL); }

  DialogTemplate tmpl = TestDialog({TestBar(UpperId, 4, 4), TestBar(LowerId, 4, 20)});
  Pair record{};
};

TEST_F(LinkedScrollBarTest, NeitherThumbPassesTheOther) {
  auto d = Open(30, -30);
  ASSERT_TRUE(d->Upper->Primed);
  ASSERT_TRUE(d->Lower->Primed);

  Scroll(*d, LowerId, SB_THUMBTRACK, 50);  // dragging the lower thumb past the upper
  EXPECT_EQ(Thumb(*d, LowerId), 30);
  Scroll(*d, LowerId, SB_THUMBPOSITION, -30);
  EXPECT_EQ(Thumb(*d, LowerId), -30);

  for (int i = 0; i < 8; ++i) Scroll(*d, UpperId, SB_PAGEUP);  // paging the upper bar down
  EXPECT_EQ(Thumb(*d, UpperId), -30);
  Scroll(*d, UpperId, SB_BOTTOM);
  EXPECT_EQ(Thumb(*d, UpperId), 50);
  Scroll(*d, LowerId, SB_BOTTOM);
  EXPECT_EQ(Thumb(*d, LowerId), 50);
  Scroll(*d, UpperId, SB_TOP);  // the upper bar cannot leave the lower one now
  EXPECT_EQ(Thumb(*d, UpperId), 50);
}

TEST_F(LinkedScrollBarTest, ProgramSettingsFollowTheRuleToo) {
  auto d = Open(30, -30);
  d->Upper->SetPosition(-40);
  EXPECT_EQ(d->Upper->GetPosition(), -30);
  d->Upper->SetPosition(0);
  d->Lower->SetPosition(0);
  EXPECT_EQ(d->Upper->GetPosition(), 0);
  EXPECT_EQ(d->Lower->GetPosition(), 0);
  d->Lower->SetPosition(99);  // also clamped into the range... and held below the upper bar
  EXPECT_EQ(d->Lower->GetPosition(), 0);
}

TEST_F(LinkedScrollBarTest, StoredPairOutOfOrderIsShownAsStoredThenTheRuleApplies) {
  auto d = Open(10, 20);
  EXPECT_EQ(Thumb(*d, UpperId), 10);
  EXPECT_EQ(Thumb(*d, LowerId), 20);
  Scroll(*d, LowerId, SB_LINEDOWN);  // 21 asked, the upper thumb at 10 holds it
  EXPECT_EQ(Thumb(*d, LowerId), 10);
}

TEST_F(LinkedScrollBarTest, LineStepIsOneAndPageStepTen) {
  auto d = Open(0, -50);
  Scroll(*d, UpperId, SB_LINEDOWN);
  EXPECT_EQ(Thumb(*d, UpperId), 1);
  Scroll(*d, UpperId, SB_PAGEDOWN);
  EXPECT_EQ(Thumb(*d, UpperId), 11);
  Scroll(*d, UpperId, SB_LINEUP);
  EXPECT_EQ(Thumb(*d, UpperId), 10);
}

class TListeningDialog : public TSpeedDialog {
 public:
  using TSpeedDialog::TSpeedDialog;
  int Seen = -999;
  void UpperMoved(TMessage&) { Seen = Upper->GetPosition(); }
  const TResponseTable& GetResponseTable() const override { return Responses; }
  static const ResponseTable<TListeningDialog, TSpeedDialog> Responses;
};

const ResponseTable<TListeningDialog, TSpeedDialog> TListeningDialog::Responses{
    {OnNotify(UpperId), &TListeningDialog::UpperMoved},
};

TEST_F(LinkedScrollBarTest, ParentHearsTheBarAfterTheThumbMoved) {
  record = Pair{{-50, 50, 0}, {-50, 50, 0}};
  TListeningDialog d(tmpl);
  d.SetTransferBuffer(record);
  ASSERT_TRUE(d.Create());
  Scroll(d, UpperId, SB_THUMBTRACK, 42);
  EXPECT_EQ(d.Seen, 42);
}

}  // namespace
