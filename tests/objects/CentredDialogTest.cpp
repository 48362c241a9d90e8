// The centred dialog: centre on the screen's centre, pushed back inside the screen with
// the right and bottom edges tested before the left and top ones.
#include "objects/TCentredDialog.h"
#include "objects/TCheckBox.h"
#include "tests/objects/DialogFixture.h"

namespace {

// The aim minus half the size gives the corner: 320 - 150 = 170 and 240 - 100 = 140 for the first
// case. A width of 700 starts at -30, the right edge pulls it to -60, and the left edge, tested
// last, sets it to 0.
TEST(CentredPlacementTest, PlacesAndPushesBackInside) {
  const RECT screen{0, 0, 640, 480};
  struct Case {
    const char* name;
    int w, h;
    POINT expected;
  } cases[] = {
      {"fits: centred", 300, 200, {170, 140}},
      {"wider than the screen: left edge wins", 700, 300, {0, 90}},
      {"taller than the screen: top edge wins", 200, 500, {220, 0}},
      {"exactly the screen", 640, 480, {0, 0}},
      {"odd sizes truncate the halves", 301, 201, {170, 140}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CentredPlacement(320, 240, c.w / 2, c.h / 2, c.w, c.h, screen), c.expected);
  }
}

// 600 - 50 = 550 would put the right edge at 650, so x becomes 540. Likewise y goes from 420 to
// 400. The second aim gives -40 and -30, both raised to 0.
TEST(CentredPlacementTest, OffCentreAimIsPulledBackByTheRightAndBottomEdges) {
  const RECT screen{0, 0, 640, 480};
  EXPECT_EQ(CentredPlacement(600, 460, 50, 40, 100, 80, screen), (POINT{540, 400}));
  EXPECT_EQ(CentredPlacement(10, 10, 50, 40, 100, 80, screen), (POINT{0, 0}));
}

class TProbeCentred : public TCentredDialog {
 public:
  explicit TProbeCentred(const DialogTemplate& t) : TCentredDialog(nullptr, t) {}
  RECT RectDuringTransfer{};
};

class CentredDialogTest : public DialogTest {};

// PosX and PosY change meaning: before Create they hold the point aimed at, afterwards the
// window's top left corner.
TEST_F(CentredDialogTest, AimsAtTheScreenCentreAndMovesItselfAtSetup) {
  DialogTemplate t = TestDialog({TestCheck(11, 4, 4)}, 150, 90);
  TProbeCentred d(t);
  EXPECT_EQ(d.PosX, 320);
  EXPECT_EQ(d.PosY, 240);
  ASSERT_TRUE(d.Create());
  RECT r;
  GetWindowRect(d.HWindow, &r);
  EXPECT_EQ(d.HalfW, r.Width() / 2);
  EXPECT_EQ(d.HalfH, r.Height() / 2);
  EXPECT_EQ(r.left, 320 - r.Width() / 2);
  EXPECT_EQ(r.top, 240 - r.Height() / 2);
  EXPECT_EQ(d.PosX, r.left);
  EXPECT_EQ(d.PosY, r.top);
}

TEST_F(CentredDialogTest, DialogLargerThanTheScreenLinesUpWithItsTopLeft) {
  DialogTemplate t = TestDialog({}, 600, 400);  // far more than 640 x 480 pixels
  TProbeCentred d(t);
  ASSERT_TRUE(d.Create());
  RECT r;
  GetWindowRect(d.HWindow, &r);
  // Guards the premise: a dialog narrower than the screen would be centred, not lined up at the
  // left.
  ASSERT_GT(r.Width(), ScreenW);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
}

}  // namespace
