/*
 * Drives the button control classes through simulated mouse and keyboard input and checks what
 * follows in three places: the button's state, the notifications logged by the parent window, and
 * the pixels or size it ends up with. The click tests rely on the log growing through a test, so
 * counts include earlier clicks. The drawing test needs the window painted and the frame presented
 * before it reads any pixel. Controls made in a loop are destroyed at the end of each round so
 * that the next one starts on an empty place.
 */
#include "platform/controls/Button.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/controls/DialogUnits.h"
#include "platform/controls/Painter.h"
#include "platform/res/Resources.h"
#include "platform/win/Host.h"
#include "platform/win/Input.h"
#include "tests/controls/ControlsFixture.h"

namespace {

class ButtonTest : public ControlsTest {};

// Pressing captures the mouse, which is how the button still hears of moves and the release
// outside its edges. Only the release decides: outside it gives no BN_CLICKED, and in both cases
// the capture is let go.
TEST_F(ButtonTest, PushButtonClicksOnlyWhenReleasedInside) {
  HWND b = Control("BorBtn", "OK", BS_PUSHBUTTON | WS_TABSTOP, RECT{10, 10, 70, 34}, 1);
  Press(b, 5, 5);
  EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_EQ(GetCapture(), b);
  MoveTo(b, 200, 150);  // dragged off: drawn released, no click on release
  EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  Release(b, 200, 150);
  EXPECT_TRUE(Notices(b).empty());
  EXPECT_EQ(GetCapture(), HWND());

  Click(b, 5, 5);
  EXPECT_EQ(Notices(b), std::vector<int>{BN_CLICKED});
  EXPECT_EQ(GetFocus(), b);
  // The key reaches the button through the focus that the click gave it. The log still holds the
  // mouse click, so the total is 2.
  Key(VK_SPACE);  // Space clicks the focused button too
  EXPECT_EQ(Notices(b).size(), 2u);
}

TEST_F(ButtonTest, AutoCheckBoxTogglesAndPlainOneLeavesItToTheParent) {
  HWND autoBox = Control("BorCheck", "Rub out", BS_AUTOCHECKBOX, RECT{10, 10, 90, 26}, 10);
  HWND plainBox = Control("button", "Plain", BS_CHECKBOX, RECT{10, 30, 90, 46}, 11);
  // Three clicks show the automatic box going on, off and on again. The plain box below only
  // reports its click; its mark changes when the parent calls CheckDlgButton.
  for (unsigned want : {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}) {
    Click(autoBox, 4, 8);
    EXPECT_EQ(IsDlgButtonChecked(parent_, 10), want);
  }
  Click(plainBox, 4, 8);
  EXPECT_EQ(IsDlgButtonChecked(parent_, 11), BST_UNCHECKED);
  EXPECT_EQ(Notices(plainBox), std::vector<int>{BN_CLICKED});
  CheckDlgButton(parent_, 11, BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(parent_, 11), BST_CHECKED);
}

// A group runs from one WS_GROUP control to the next in creation order. Clicking 22 must therefore
// clear 20, but leave the check box 25 and the radio 30 alone.
TEST_F(ButtonTest, RadioClickClearsTheOthersOfItsGroupOnly) {
  // Group one: 20, 21, 22; a check box starts the next group; group two: 30, 31.
  HWND r20 = Control("BorRadio", "a", WS_GROUP | BS_AUTORADIOBUTTON, RECT{10, 10, 90, 24}, 20);
  HWND r21 = Control("BorRadio", "b", BS_AUTORADIOBUTTON, RECT{10, 26, 90, 40}, 21);
  HWND r22 = Control("BorRadio", "c", BS_AUTORADIOBUTTON, RECT{10, 42, 90, 56}, 22);
  Control("BorCheck", "x", WS_GROUP | BS_AUTOCHECKBOX, RECT{10, 58, 90, 72}, 25);
  HWND r30 = Control("BorRadio", "d", WS_GROUP | BS_AUTORADIOBUTTON, RECT{100, 10, 180, 24}, 30);
  Control("BorRadio", "e", BS_AUTORADIOBUTTON, RECT{100, 26, 180, 40}, 31);
  // Marked by call rather than by click, so that a later click has something to clear.
  CheckDlgButton(parent_, 20, BST_CHECKED);
  CheckDlgButton(parent_, 25, BST_CHECKED);
  Click(r30, 4, 6);
  Click(r22, 4, 6);
  EXPECT_EQ(IsDlgButtonChecked(parent_, 20), 0u);
  EXPECT_EQ(IsDlgButtonChecked(parent_, 21), 0u);
  EXPECT_EQ(IsDlgButtonChecked(parent_, 22), 1u);
  EXPECT_EQ(IsDlgButtonChecked(parent_, 25), 1u);  // not a radio of the group
  EXPECT_EQ(IsDlgButtonChecked(parent_, 30), 1u);  // another group
  Click(r21, 4, 6);
  EXPECT_EQ(IsDlgButtonChecked(parent_, 22), 0u);
  EXPECT_EQ(IsDlgButtonChecked(parent_, 21), 1u);
  Click(r21, 4, 6);  // clicking a checked radio keeps it checked
  EXPECT_EQ(IsDlgButtonChecked(parent_, 21), 1u);
  // The second click changes nothing, yet the parent is told of it, so it must expect BN_CLICKED
  // from a radio that was already checked.
  EXPECT_EQ(Notices(r21).size(), 2u);
  (void)r20;

  // Works on the id range 20 to 22 with no click, clearing 21 while it sets 20.
  CheckRadioButton(parent_, 20, 22, 20);
  EXPECT_EQ(IsDlgButtonChecked(parent_, 20), 1u);
  EXPECT_EQ(IsDlgButtonChecked(parent_, 21), 0u);
}

TEST_F(ButtonTest, DisabledButtonTakesNoClick) {
  HWND b = Control("BorBtn", "Cancel", BS_PUSHBUTTON, RECT{10, 10, 70, 34}, 2);
  // The click is aimed at the button as usual, but a disabled window takes no mouse input, so the
  // parent hears nothing.
  EnableWindow(b, false);
  Click(b, 5, 5);
  EXPECT_TRUE(Notices(b).empty());
}

}  // namespace

namespace {

// A rectangle too small for the picture must grow on all sides alike, so that the button keeps the
// centre its template gave it.
TEST_F(ButtonTest, PictureButtonFitsItsBitmapAboutItsCentre) {
  const Picture* logo = FindBitmap(1800);
  ASSERT_TRUE(logo);
  // Too small for the picture (as 42 x 24 dialog units are in a small font), and larger.
  for (RECT given : {RECT{100, 60, 163, 99}, RECT{100, 60, 260, 160}}) {
    HWND b = Control(BorBtnClass, "", BS_BITMAP, given, 800);
    RECT r;
    GetWindowRect(b, &r);
    POINT at{static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top)};
    // The window rectangle is in screen coordinates and the given one in the parent's client area,
    // so the corner is converted before the two are compared.
    ScreenToClient(parent_, &at);
    EXPECT_GE(r.Width(), logo->Width * UiScale());
    EXPECT_GE(r.Height(), logo->Height * UiScale());
    // One pixel of tolerance, as an odd difference in size can't be split evenly: the 63-pixel
    // width from 100 to 163 has its centre at 131.5, which integer division makes 131.
    EXPECT_LE(std::abs(at.x + r.Width() / 2 - (given.left + given.right) / 2), 1);
    EXPECT_LE(std::abs(at.y + r.Height() / 2 - (given.top + given.bottom) / 2), 1);
    DestroyWindow(b);
  }
}

}  // namespace

namespace {

// Along rays from the circle's centre, the last pixel that is not the face colour: every
// ray must end on the rim, dark grey up-left and white down-right.
TEST_F(ButtonTest, RadioCircleIsClosedAndSunkenCheckedOrNot) {
  for (bool checked : {false, true}) {
    SCOPED_TRACE(checked ? "checked" : "unchecked");
    HWND r = Control(BorRadioClass, "Dotted lines", BS_AUTORADIOBUTTON, RECT{20, 20, 160, 40}, 30);
    SendMessage(r, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    // Painting and presenting must both come before IndexAt, which reads the finished frame.
    UpdateWindow(parent_);
    Pump();
    PresentFrame();
    RECT w;
    GetWindowRect(r, &w);
    // The circle's square is 13 units at the current scale but no taller than the control: 13
    // pixels at scale 1, and 20 rather than 26 at scale 2, since the control is 20 high.
    int box = std::min(w.Height(), 13 * UiScale());
    double cx = w.left + box / 2.0, cy = w.top + w.Height() / 2.0;
    for (int degrees = 0; degrees < 360; degrees += 15) {
      // dy is negated because screen rows grow downwards, so 90 degrees points up.
      double a = degrees * 3.14159265358979 / 180, dx = std::cos(a), dy = -std::sin(a);
      // Starting from the face colour makes a ray that meets no part of the disc fail the rim
      // checks below.
      std::uint8_t last = FaceColour;
      bool leftTheDisc = false;
      // Steps of a quarter pixel visit each pixel on the way several times, so a thin rim isn't
      // jumped over.
      for (double t = 0; t < box; t += 0.25) {
        int x = static_cast<int>(std::floor(cx + dx * t)), y = static_cast<int>(std::floor(cy + dy * t));
        if (x < w.left || y < w.top || x >= w.left + box || y >= w.bottom) break;
        std::uint8_t c = host_->IndexAt(x, y);
        if (c == FaceColour)
          leftTheDisc = true;
        else
          last = c;
        // The disc is whole: no face-grey ring between the inside and the rim.
        EXPECT_FALSE(leftTheDisc && c != FaceColour) << degrees << " degrees, " << t << " pixels out";
      }
      // The sum is negative towards the upper left and positive towards the lower right. At 135
      // degrees it is about -1.41, at 0 it is 1. At 45 and 225 it is about 0, where the two rim
      // colours meet and either is accepted.
      bool upLeft = dx + dy<-0.2, downRight = dx + dy> 0.2;
      if (upLeft)
        EXPECT_EQ(last, ShadowColour) << degrees << " degrees";
      else if (downRight)
        EXPECT_EQ(last, HighlightColour) << degrees << " degrees";
      else
        EXPECT_TRUE(last == ShadowColour || last == HighlightColour) << degrees << " degrees";
    }
    // The centre pixel tells the states apart: the dot's colour when checked, the empty field's
    // when not.
    std::uint8_t middle = host_->IndexAt(static_cast<int>(cx), static_cast<int>(cy));
    EXPECT_EQ(middle, checked ? TextColour : FieldColour);
    DestroyWindow(r);
  }
}

}  // namespace
