/*
 * Drives a scroll bar control with mouse, keys and direct calls, and checks its position and the
 * scroll notices it gives. Each test makes a bar with Bar, acts on it through the fixture, then
 * reads back what was logged with ScrollNotices. The log keeps growing within a test, so a test
 * either clears it before an action, looks at its last entries, or remembers where the new ones
 * start.
 */
#include "platform/controls/ScrollBar.h"

#include "tests/controls/ControlsFixture.h"

namespace {

class ScrollBarTest : public ControlsTest {
 protected:
  // Starts in the middle of 0 to 100, so that there is shaft on both sides of the thumb and room
  // to move either way. The range goes in first, since a position is clamped to the range in
  // force.
  HWND Bar(DWORD kind) {
    HWND b = Control("scrollbar", "", kind | WS_TABSTOP,
                     kind == SBS_VERT ? RECT{20, 10, 36, 170} : RECT{10, 20, 210, 36}, 50);
    SetScrollRange(b, SB_CTL, 0, 100, false);
    SetScrollPos(b, SB_CTL, 50, false);
    return b;
  }
  static POINT Centre(RECT r) {
    return POINT{static_cast<std::int16_t>((r.left + r.right) / 2), static_cast<std::int16_t>((r.top + r.bottom) / 2)};
  }
};

TEST_F(ScrollBarTest, RangeAndPositionClamp) {
  HWND b = Bar(SBS_HORZ);
  // The call returns the position it replaces, 50, while the 500 asked for is cut to the maximum,
  // 100.
  EXPECT_EQ(SetScrollPos(b, SB_CTL, 500, true), 50);
  EXPECT_EQ(GetScrollPos(b, SB_CTL), 100);
  SetScrollPos(b, SB_CTL, -7, true);
  EXPECT_EQ(GetScrollPos(b, SB_CTL), 0);
  // The old position 0 lies above the new maximum, so it lands on the nearer end, -20.
  SetScrollRange(b, SB_CTL, -100, -20, true);  // the position follows into the new range
  EXPECT_EQ(GetScrollPos(b, SB_CTL), -20);
  int lo = 0, hi = 0;
  GetScrollRange(b, SB_CTL, &lo, &hi);
  EXPECT_EQ(lo, -100);
  EXPECT_EQ(hi, -20);
  EXPECT_EQ(GetScrollPos(parent_, SB_CTL), 0);  // not a scroll bar
}

TEST_F(ScrollBarTest, EveryPartOfTheBarGivesItsCodeAndTheBarStaysPut) {
  for (DWORD kind : {SBS_HORZ, SBS_VERT}) {
    SCOPED_TRACE(kind == SBS_VERT ? "vertical" : "horizontal");
    HWND b = Bar(kind);
    ScrollBarParts p;
    ASSERT_TRUE(GetScrollBarParts(b, &p));
    // Both points lie on the shaft, three pixels outside the thumb: right and bottom are
    // exclusive, so +2 on that side matches -3 on the other.
    POINT beforeThumb = p.vertical ? POINT{Centre(p.shaft).x, static_cast<std::int16_t>(p.thumb.top - 3)}
                                   : POINT{static_cast<std::int16_t>(p.thumb.left - 3), Centre(p.shaft).y};
    POINT afterThumb = p.vertical ? POINT{Centre(p.shaft).x, static_cast<std::int16_t>(p.thumb.bottom + 2)}
                                  : POINT{static_cast<std::int16_t>(p.thumb.right + 2), Centre(p.shaft).y};
    struct Case {
      POINT at;
      int code;
    } cases[] = {
        {Centre(p.firstArrow), SB_LINEUP},
        {Centre(p.secondArrow), SB_LINEDOWN},
        {beforeThumb, SB_PAGEUP},
        {afterThumb, SB_PAGEDOWN},
    };
    for (const Case& c : cases) {
      // Emptied for each part, so that the exact count of two below covers this click alone.
      log_.clear();
      Click(b, c.at.x, c.at.y);
      auto got = ScrollNotices(b);
      ASSERT_EQ(got.size(), 2u) << c.code;
      EXPECT_EQ(got[0].first, c.code);
      EXPECT_EQ(got[1].first, SB_ENDSCROLL);
      EXPECT_EQ(GetScrollPos(b, SB_CTL), 50);  // the parent moves the thumb, not the bar
    }
    DestroyWindow(b);
  }
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenReportsThePosition) {
  HWND b = Bar(SBS_HORZ);
  ScrollBarParts p;
  GetScrollBarParts(b, &p);
  POINT grab = Centre(p.thumb);
  Press(b, grab.x, grab.y);
  MoveTo(b, p.shaft.right + 40, grab.y);  // far past the end: the top of the range
  auto got = ScrollNotices(b);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), std::make_pair(static_cast<int>(SB_THUMBTRACK), 100));
  // A quarter of the thumb's travel, which is the shaft less the thumb's own length; adding the
  // grab offset puts the thumb's edge there, not the pointer. A quarter of 0 to 100 is 25, give or
  // take the rounding to whole pixels.
  MoveTo(b, p.shaft.left + (p.shaft.Width() - p.thumb.Width()) / 4 + grab.x - p.thumb.left, grab.y);
  got = ScrollNotices(b);
  EXPECT_EQ(got.back().first, SB_THUMBTRACK);
  EXPECT_NEAR(got.back().second, 25, 2);
  int tracked = got.back().second;
  // Let go at the very point last tracked, so the final position must equal the tracked one
  // exactly.
  Release(b, p.shaft.left + (p.shaft.Width() - p.thumb.Width()) / 4 + grab.x - p.thumb.left, grab.y);
  got = ScrollNotices(b);
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[got.size() - 2], std::make_pair(static_cast<int>(SB_THUMBPOSITION), tracked));
  EXPECT_EQ(got.back().first, SB_ENDSCROLL);
  EXPECT_EQ(GetCapture(), HWND());
}

// A thumb pressed and let go where it was (a click, or a wobble that does not move it a
// pixel) keeps its position: with more positions than pixels, the pixel alone does not
// say which of them the thumb stood at.
TEST_F(ScrollBarTest, AThumbClickedWithoutMovingKeepsItsPosition) {
  for (DWORD kind : {SBS_HORZ, SBS_VERT}) {
    HWND b = Bar(kind);
    // The bars are 200 and 160 pixels long, so 1000 steps put at least five positions on each
    // pixel.
    SetScrollRange(b, SB_CTL, 0, 1000, false);
    for (int start : {0, 1, 333, 507, 999, 1000}) {
      SCOPED_TRACE(std::string(kind == SBS_VERT ? "vertical" : "horizontal") + ", at " + std::to_string(start));
      SetScrollPos(b, SB_CTL, start, false);
      ScrollBarParts p;
      GetScrollBarParts(b, &p);
      POINT grab = Centre(p.thumb);
      // Notices of the earlier starts are still in the log; the checks begin after them.
      const std::size_t before = ScrollNotices(b).size();
      Press(b, grab.x, grab.y);
      MoveTo(b, grab.x, grab.y);
      Release(b, grab.x, grab.y);
      const auto got = ScrollNotices(b);
      ASSERT_GT(got.size(), before);
      for (std::size_t i = before; i < got.size(); ++i) {
        if (got[i].first == SB_THUMBTRACK || got[i].first == SB_THUMBPOSITION) {
          EXPECT_EQ(got[i].second, start) << "code " << got[i].first;
        }
      }
    }
    DestroyWindow(b);  // the two kinds' bars overlap
  }
}

TEST_F(ScrollBarTest, KeysGiveTheirCodes) {
  HWND b = Bar(SBS_VERT);
  // Keys go to the window with the focus, so the bar must have it first.
  SetFocus(b);
  struct Case {
    std::uint16_t vk;
    int code;
  } cases[] = {
      {VK_UP, SB_LINEUP},    {VK_LEFT, SB_LINEUP},   {VK_DOWN, SB_LINEDOWN}, {VK_RIGHT, SB_LINEDOWN},
      {VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM},
  };
  for (const Case& c : cases) {
    log_.clear();
    Key(c.vk);
    auto got = ScrollNotices(b);
    ASSERT_EQ(got.size(), 2u) << c.vk;
    EXPECT_EQ(got[0].first, c.code) << c.vk;
    EXPECT_EQ(got[1].first, SB_ENDSCROLL);
  }
  EXPECT_TRUE(Got(parent_, WM_HSCROLL).empty());  // a vertical bar reports WM_VSCROLL
}

}  // namespace
