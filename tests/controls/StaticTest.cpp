/*
 * Creates statics and edits through the ControlsTest fixture and judges them by their painted
 * pixels and window rectangles. A test makes controls on the parent, lets them paint, then
 * compares GetWindowRect with the text-coloured pixels that the host reports. IndexAt is given the
 * same screen coordinates that GetWindowRect returns, so the two can be mixed without conversion.
 */
#include "platform/controls/Painter.h"
#include "platform/controls/Static.h"
#include "platform/win/Host.h"
#include "tests/controls/ControlsFixture.h"

namespace {

class StaticTest : public ControlsTest {
 protected:
  // The leftmost and rightmost screen columns holding black text pixels in a rectangle.
  std::pair<int, int> InkColumns(RECT screen) {
    // The frame is presented before the scan so that the host's pixels show what the controls have
    // painted.
    PresentFrame();
    // Both start beyond what a screen column can be, so a rectangle without ink returns lo 1048576
    // and hi -1; the caller detects this by hi < lo.
    int lo = 1 << 20, hi = -1;
    for (int y = screen.top; y < screen.bottom; ++y)
      for (int x = screen.left; x < screen.right; ++x)
        if (host_->IndexAt(x, y) == TextColour) {
          lo = std::min(lo, x);
          hi = std::max(hi, x);
        }
    return {lo, hi};
  }
  RECT ScreenRect(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return r;
  }
};

TEST_F(StaticTest, AlignmentPlacesTheText) {
  struct Case {
    DWORD style;
  } cases[] = {{SS_LEFT}, {SS_CENTER}, {SS_RIGHT}};
  int lefts[3], rights[3], i = 0;
  for (const Case& c : cases) {
    // Each case sits 20 pixels lower than the last and is 16 high, so rows 20-36, 40-56 and 60-76
    // never share ink.
    HWND s = Control("BorStatic", "Text", c.style, RECT{20, 20 + 20 * i, 260, 36 + 20 * i}, 0xFFFF);
    UpdateWindow(parent_);
    Pump();
    RECT r = ScreenRect(s);
    auto [lo, hi] = InkColumns(r);
    ASSERT_GE(hi, lo);
    lefts[i] = lo - r.left;
    // The right edge of a RECT is exclusive: ink in the last column, r.right - 1, gives a margin
    // of 0.
    rights[i] = r.right - 1 - hi;
    ++i;
  }
  EXPECT_LE(lefts[0], 2);               // left: against the left edge
  EXPECT_LE(rights[2], 2);              // right: against the right edge
  EXPECT_NEAR(lefts[1], rights[1], 2);  // centred: equal margins
}

TEST_F(StaticTest, CarriageReturnsBreakLinesAndStaticsLetTheMouseThrough) {
  HWND one = Control("BorStatic", "Line", SS_LEFT, RECT{20, 20, 200, 80}, 0xFFFF);
  HWND three = Control("BorStatic", "Line\rLine\rLine", SS_LEFT, RECT{20, 90, 200, 150}, 0xFFFF);
  Pump();
  PresentFrame();
  auto rows = [&](HWND h) {
    RECT r = ScreenRect(h);
    int lo = 1 << 20, hi = -1;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (host_->IndexAt(x, y) == TextColour) {
          lo = std::min(lo, y);
          hi = std::max(hi, y);
        }
    return hi - lo;
  };
  // A span of rows grows by two line heights for two more lines. If one line spans 9 rows, three
  // must span more than 22.
  EXPECT_GT(rows(three), 2 * rows(one) + 4);
  // WM_NCHITTEST takes screen coordinates packed into 16 bits each, hence the window rectangle and
  // the casts.
  POINT p{static_cast<std::int16_t>(ScreenRect(one).left + 3), static_cast<std::int16_t>(ScreenRect(one).top + 3)};
  EXPECT_EQ(SendMessage(one, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTTRANSPARENT);
}

}  // namespace

namespace {

class ChildFrameTest : public ControlsTest {};

// SS_NOPREFIX and ES_AUTOHSCROLL share their bit with DS_MODALFRAME: no frame on a child.
TEST_F(ChildFrameTest, ChildStylesSharingTheModalFrameBitGetNoFrame) {
  struct Case {
    const char* cls;
    DWORD style;
  } cases[] = {{"BorStatic", SS_NOPREFIX}, {"edit", ES_AUTOHSCROLL}};
  for (const Case& c : cases) {
    HWND h = Control(c.cls, "text", c.style, RECT{10, 10, 110, 30}, 0xFFFF);
    RECT client;
    GetClientRect(h, &client);
    // The rectangle is 100 x 20 outside, so a frame of even one pixel would make the client area
    // smaller.
    EXPECT_EQ(client.Width(), 100) << c.cls;
    EXPECT_EQ(client.Height(), 20) << c.cls;
  }
}

}  // namespace
