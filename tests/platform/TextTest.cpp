/*
 * Draws and measures text through the GDI-style calls on a small palette surface, then checks the
 * result pixel by pixel. The fixture gives ink index 60 and background index 61, so each pixel can
 * be told apart as ink, cell background or Blank. Tests select a font into the shared dc, draw or
 * measure, and compare the surface with the extents and metrics reported for the same dc. Where
 * one test draws several times, the surface is set back to Blank in between, or old pixels would
 * count as new ones.
 */
#include "platform/text/Text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <string>

#include "platform/text/Font.h"
#include "tests/platform/GdiFixture.h"

namespace {

class Text : public GdiFixture {
 protected:
  Text() : GdiFixture(200, 60) {}
  void SetUp() override {
    GdiFixture::SetUp();
    // Palette indices rather than RGB colours, so pixels can be compared with 60 and 61 directly.
    SetTextColor(dc, PALETTEINDEX(60));
    SetBkColor(dc, PALETTEINDEX(61));
  }
  void TearDown() override {
    // Whatever font a test left selected is taken out of the dc before the base class tears down.
    SelectObject(dc, GetStockFont(SYSTEM_FONT));
    GdiFixture::TearDown();
  }
  std::set<std::uint8_t> IndicesUsed() const { return {surface.Pixels.begin(), surface.Pixels.end()}; }
  // The bounding box of the text colour's pixels.
  RECT InkBox() const {
    // Inside out at first, so the first ink pixel sets all four sides. With no ink at all it is
    // returned that way, with left greater than right.
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < surface.Height; ++y)
      for (int x = 0; x < surface.Width; ++x)
        if (surface.At(x, y) == 60) {
          box.left = std::min(box.left, x);
          box.top = std::min(box.top, y);
          // Right and bottom are exclusive: a single ink pixel at (5, 7) gives the box {5, 7, 6,
          // 8}.
          box.right = std::max(box.right, x + 1);
          box.bottom = std::max(box.bottom, y + 1);
        }
    return box;
  }
  std::string Face(HFONT font) {
    SelectObject(dc, font);
    char name[64] = {};
    GetTextFace(dc, sizeof name, name);
    return name;
  }
};

TEST_F(Text, TextIsDrawnWithoutAntiAliasing) {
  HFONT font = CreateFont(-14, FW_NORMAL, "helv");
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  ASSERT_TRUE(TextOut(dc, 5, 5, "Quorbits @ 4.4 gjy", -1));
  // The sets must be equal, so one blended shade at a glyph's edge would fail as an extra index.
  // The absence of 61 also shows that TRANSPARENT paints no background.
  EXPECT_EQ(IndicesUsed(), (std::set<std::uint8_t>{60, Blank}));

  surface.Resize(200, 60, Blank);
  SetBkMode(dc, OPAQUE);
  ASSERT_TRUE(TextOut(dc, 5, 5, "Quorbits", -1));
  EXPECT_EQ(IndicesUsed(), (std::set<std::uint8_t>{60, 61, Blank}));
  // The opaque cell is exactly the text's extent.
  SIZE size;
  ASSERT_TRUE(GetTextExtentPoint(dc, "Quorbits", -1, &size));
  // Each pixel of an opaque cell is either ink or background, so the two counts together must make
  // up its whole area.
  EXPECT_EQ(CountIndex(60) + CountIndex(61), size.cx * size.cy);
  EXPECT_EQ(surface.At(5, 5), 61);
  // The extent is exclusive: 5 + size.cx is the first column past the cell, and 5 + size.cy the
  // first row below it.
  EXPECT_EQ(surface.At(5 + size.cx, 5), Blank);
  EXPECT_EQ(surface.At(5, 5 + size.cy), Blank);
  DeleteObject(font);
}

TEST_F(Text, MetricsAndExtentsAreSane) {
  // A negative height asks for a character height, without internal leading. The cell may
  // therefore be taller than 13, which is why the checks below accept 13 to 20.
  HFONT normal = CreateFont(-13, FW_NORMAL, "helv");
  HFONT bold = CreateFont(-13, FW_BOLD, "helv");
  SelectObject(dc, normal);
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc, &tm));
  EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
  EXPECT_GE(tm.tmHeight, 13);
  EXPECT_LE(tm.tmHeight, 20);
  EXPECT_GE(tm.tmAveCharWidth, 4);
  EXPECT_LE(tm.tmAveCharWidth, 9);
  EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
  EXPECT_EQ(tm.tmWeight, FW_NORMAL);

  SIZE empty, narrow, wide, ab, cd, abcd;
  GetTextExtentPoint(dc, "", 0, &empty);
  GetTextExtentPoint(dc, "iiii", -1, &narrow);
  GetTextExtentPoint(dc, "WWWW", -1, &wide);
  // The count of 2 cuts the string, so only "ab" is measured although more letters follow.
  GetTextExtentPoint(dc, "abcdef", 2, &ab);
  GetTextExtentPoint(dc, "cd", -1, &cd);
  GetTextExtentPoint(dc, "abcd", -1, &abcd);
  // Empty text has no width but still the height of a line.
  EXPECT_EQ(empty, (SIZE{0, tm.tmHeight}));
  EXPECT_LT(narrow.cx, wide.cx);
  // The parts may differ from the whole by up to two pixels.
  EXPECT_NEAR(ab.cx + cd.cx, abcd.cx, 2);
  EXPECT_EQ(abcd.cy, tm.tmHeight);

  SelectObject(dc, bold);
  SIZE boldAbcd;
  GetTextExtentPoint(dc, "abcd", -1, &boldAbcd);
  EXPECT_GT(boldAbcd.cx, abcd.cx);
  TEXTMETRIC boldTm;
  GetTextMetrics(dc, &boldTm);
  EXPECT_EQ(boldTm.tmWeight, FW_BOLD);
  DeleteObject(normal);
  DeleteObject(bold);
}

// A positive height limits the whole cell, ascent plus descent. The font may come out up to 3
// pixels smaller but not larger: 24 accepts 21 to 24.
TEST_F(Text, PositiveHeightsAreCellHeights) {
  for (int height : {10, 16, 24}) {
    HFONT font = CreateFont(height, FW_NORMAL, "helv");
    SelectObject(dc, font);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    EXPECT_LE(tm.tmHeight, height);
    EXPECT_GE(tm.tmHeight, height - 3);
    SelectObject(dc, GetStockFont(SYSTEM_FONT));
    DeleteObject(font);
  }
}

TEST_F(Text, DrawTextAlignsInsideItsRectangle) {
  SetBkMode(dc, TRANSPARENT);
  SIZE size;
  GetTextExtentPoint(dc, "Mm", -1, &size);
  RECT r{20, 10, 180, 50};
  // Expected corner of the text cell, not of its ink. The rectangle is 160 by 40, so text 30 wide
  // would be centred at 20 + (160 - 30) / 2 = 85.
  struct Case {
    unsigned format;
    int left, top;
  } cases[] = {{DT_LEFT | DT_SINGLELINE, 20, 10},
               {DT_RIGHT | DT_SINGLELINE, 180 - size.cx, 10},
               {DT_CENTER | DT_SINGLELINE, 20 + (160 - size.cx) / 2, 10},
               {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 20 + (160 - size.cx) / 2, 10 + (40 - size.cy) / 2},
               {DT_LEFT | DT_BOTTOM | DT_SINGLELINE, 20, 50 - size.cy}};
  // The ink of "Mm" where the cell starts at (0,0), to compare positions against.
  surface.Resize(200, 60, Blank);
  TextOut(dc, 0, 0, "Mm", -1);
  RECT ink0 = InkBox();
  for (const Case& c : cases) {
    surface.Resize(200, 60, Blank);
    // A fresh copy for each case, since DrawText takes a pointer it can write through.
    RECT rect = r;
    EXPECT_EQ(DrawText(dc, "Mm", -1, &rect, c.format), size.cy);
    RECT ink = InkBox();
    // Subtracting the reference ink cancels the gap between the cell's edge and the first ink
    // pixel, which leaves the cell's own position.
    EXPECT_EQ(ink.left - ink0.left, c.left) << std::hex << c.format;
    EXPECT_EQ(ink.top - ink0.top, c.top) << std::hex << c.format;
  }
}

TEST_F(Text, DrawTextBreaksLinesAndMeasuresWithCalcRect) {
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  // DT_CALCRECT writes the measured size into the rectangle instead of drawing, so the bottom can
  // start at 0.
  RECT calc{0, 0, 1000, 0};
  EXPECT_EQ(DrawText(dc, "Palette cycling", -1, &calc, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
  SIZE size;
  GetTextExtentPoint(dc, "Palette cycling", -1, &size);
  EXPECT_EQ(calc, (RECT{0, 0, size.cx, tm.tmHeight}));

  RECT lines{0, 0, 1000, 0};
  // A lone carriage return ends a line just as a newline does, which makes three lines.
  EXPECT_EQ(DrawText(dc, "one\rtwo\nthree", -1, &lines, DT_CALCRECT), 3 * tm.tmHeight);

  SIZE word;
  GetTextExtentPoint(dc, "Continue colour", -1, &word);
  // Exactly as wide as the first two words, so the break has to fall before "cycling" and the rest
  // takes a second line.
  RECT wrap{0, 0, word.cx, 0};
  EXPECT_EQ(DrawText(dc, "Continue colour cycling now", -1, &wrap, DT_CALCRECT | DT_WORDBREAK), 2 * tm.tmHeight);
  EXPECT_LE(wrap.right, word.cx);
}

TEST_F(Text, DrawTextStaysInsideItsRectangleAndTheDcClip) {
  SetBkMode(dc, OPAQUE);
  // Too narrow and too low for the text, so both directions have to be clipped.
  RECT r{10, 10, 40, 18};
  DrawText(dc, "A long line of text that does not fit", -1, &r, DT_LEFT);
  for (auto [x, y] : Painted()) EXPECT_TRUE(r.Contains(x, y)) << x << "," << y;

  surface.Resize(200, 60, Blank);
  Surface small(30, 10, Blank);
  HDC clipped = CreateSurfaceDC(&small, -5, -3, RECT{0, 0, 30, 10});
  // The extreme positions would overflow a plain sum of position and glyph offset. DT_NOCLIP lifts
  // the limit of the rectangle below, which leaves the DC's clip to keep the drawing inside the 30
  // by 10 surface.
  for (int x : {INT_MIN, -100, -5, 0, 25, 29, INT_MAX})
    for (int y : {INT_MIN, -10, 0, 8, INT_MAX}) {
      EXPECT_TRUE(TextOut(clipped, x, y, "Wg", -1));
      RECT big{x, y, INT_MAX, INT_MAX};
      DrawText(clipped, "Wg", -1, &big, DT_NOCLIP);
    }
  DeleteSurfaceDC(clipped);
}

TEST_F(Text, PrefixUnderlinesTheLetterUnlessNoPrefix) {
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRIC tm;
  GetTextMetrics(dc, &tm);
  RECT r{0, 0, 200, 30};
  DrawText(dc, "&Load", -1, &r, DT_SINGLELINE);
  // One row below the baseline, but kept within the cell: an ascent of 12 in a height of 13 gives
  // row 12, not 13.
  int underlineRow = std::min(tm.tmAscent + 1, tm.tmHeight - 1);
  SIZE letter;
  GetTextExtentPoint(dc, "L", -1, &letter);
  int run = 0;
  while (surface.At(run, underlineRow) == 60) ++run;
  EXPECT_GE(run, letter.cx - 1);
  EXPECT_LE(run, letter.cx + 1);
  int withPrefix = CountIndex(60);

  surface.Resize(200, 60, Blank);
  DrawText(dc, "Load", -1, &r, DT_SINGLELINE);
  // The underline is the only ink the prefix adds, so without it exactly the run's pixels are
  // missing.
  EXPECT_EQ(CountIndex(60), withPrefix - run);

  surface.Resize(200, 60, Blank);
  DrawText(dc, "&Load", -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  SIZE shown;
  GetTextExtentPoint(dc, "&Load", -1, &shown);
  EXPECT_GT(InkBox().right, shown.cx - 10);  // the "&" is drawn
}

TEST_F(Text, FontHandlesAreCheckedAndDeletedFontsLeaveTheSystemFont) {
  HFONT font = CreateFont(-20, FW_BOLD, "helv");
  EXPECT_EQ(SelectObject(dc, font), GetStockFont(SYSTEM_FONT));  // a DC starts with it
  // The font is still selected in dc here. Deleting it succeeds all the same, and the dc falls
  // back to the system font.
  ASSERT_TRUE(DeleteObject(font));
  EXPECT_FALSE(DeleteObject(font));
  // Selecting a deleted font returns the null handle and leaves the current font in place.
  EXPECT_EQ(SelectObject(dc, font), HFONT());
  TEXTMETRIC tm;
  ASSERT_TRUE(GetTextMetrics(dc, &tm));  // back on the system font
  EXPECT_EQ(tm.tmWeight, FW_NORMAL);
  EXPECT_TRUE(TextOut(dc, 0, 0, "still drawn", -1));
  EXPECT_TRUE(DeleteObject(GetStockFont(SYSTEM_FONT)));  // harmless
  EXPECT_TRUE(GetTextMetrics(dc, &tm));
  HFONT stock = GetStockObject(SYSTEM_FONT);
  EXPECT_EQ(stock, GetStockFont(SYSTEM_FONT));
  SIZE shortText, longCount;
  GetTextExtentPoint(dc, "abc", -1, &shortText);
  GetTextExtentPoint(dc, "abc", 1000, &longCount);  // a count past the terminator stops there
  EXPECT_EQ(longCount, shortText);
  // A handle value that names no DC has to make the call fail, as does null text.
  EXPECT_FALSE(TextOut(HDC(60000), 0, 0, "x", -1));
  EXPECT_FALSE(TextOut(dc, 0, 0, nullptr, -1));
  SIZE size;
  EXPECT_FALSE(GetTextExtentPoint(HDC(60000), "x", -1, &size));
  RECT r{0, 0, 10, 10};
  EXPECT_EQ(DrawText(HDC(60000), "x", -1, &r, 0), 0);
}

}  // namespace
