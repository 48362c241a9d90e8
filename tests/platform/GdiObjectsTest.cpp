/*
 * Exercises the life of pens, brushes and device contexts through their handles: creation,
 * selection into a DC, deletion, and refusal of handles that are stale or were never issued. Most
 * tests draw on the fixture's surface and read palette indices back, so a refused call shows up as
 * pixels left alone as well as in its return value. The DC handle tests build their own surface
 * instead, because they delete the DC themselves.
 */
#include "platform/gdi/Objects.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/GdiFixture.h"

namespace {

// Narrows to 16 bits, so arguments keep their value only within -32768 to 32767.
POINT P(int x, int y) { return POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

class GdiObjects : public GdiFixture {};

TEST_F(GdiObjects, CreatePenAcceptsOnlyThinSolidDottedOrNullPens) {
  // Width 0 is accepted like width 1, while 2 and -1 are refused. The last two rows have a valid
  // width, so only their style can be the reason for refusal.
  struct Case {
    int style, width;
    bool made;
  } cases[] = {{PS_SOLID, 1, true},  {PS_DOT, 1, true},   {PS_SOLID, 0, true}, {PS_NULL, 1, true},
               {PS_SOLID, 2, false}, {PS_DOT, -1, false}, {1, 1, false},       {99, 1, false}};
  for (const Case& c : cases) {
    HPEN pen = CreatePen(c.style, c.width, PALETTEINDEX(20));
    EXPECT_EQ(static_cast<bool>(pen), c.made) << c.style << " width " << c.width;
    if (pen) {
      EXPECT_TRUE(DeleteObject(pen));
    }
  }
}

TEST_F(GdiObjects, CreatePenReportsAFullTableWithZero) {
  std::vector<HPEN> pens;
  // 70000 attempts are more than the 65535 bound checked below, so the loop has to end at a
  // refused creation, not by running out of turns.
  for (int i = 0; i < 70000; ++i) {
    HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(i % 256));
    if (!pen) break;
    pens.push_back(pen);
  }
  EXPECT_LT(pens.size(), 65535u);  // the stock pens hold some handles
  EXPECT_EQ(CreatePen(PS_DOT, 1, 0), HPEN());
  // Freeing one entry must make room for exactly the kind of request that was just refused.
  ASSERT_TRUE(DeleteObject(pens.back()));
  pens.pop_back();
  HPEN again = CreatePen(PS_DOT, 1, 0);
  EXPECT_TRUE(again);
  pens.push_back(again);
  // The pens belong to no DC, so the fixture's teardown would leave them filling the table for
  // later tests.
  for (HPEN p : pens) DeleteObject(p);
}

TEST_F(GdiObjects, DeletedAndForgedHandlesAreRefusedEverywhere) {
  HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(30));
  HBRUSH brush = CreateSolidBrush(PALETTEINDEX(31));
  ASSERT_TRUE(DeleteObject(pen));
  ASSERT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(pen));  // twice
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(HPEN()));
  EXPECT_FALSE(DeleteObject(HPEN(54321)));  // never issued
  EXPECT_FALSE(DeleteObject(HBRUSH(54321)));

  // A refused selection returns a null handle and leaves the current object selected, which the
  // line drawn below confirms.
  EXPECT_EQ(SelectObject(dc, pen), HPEN());  // the DC keeps its pen
  EXPECT_EQ(SelectObject(dc, brush), HBRUSH());
  RECT r{0, 0, 4, 4};
  EXPECT_FALSE(FillRect(dc, &r, brush));
  POINT line[2] = {P(0, 0), P(5, 0)};
  Polyline(dc, line, 2);
  // Polyline leaves out its end point: from (0, 0) to (5, 0) it paints x = 0 to 4, five pixels of
  // index 0.
  EXPECT_EQ(CountIndex(0), 5);  // still the black pen
}

TEST(GdiDcHandles, AStaleDcIsRefusedByEveryOperation) {
  Surface s(8, 8, BlankIndex);
  HDC dc = CreateSurfaceDC(&s, 0, 0, RECT{0, 0, 8, 8});
  HDC mem = CreateCompatibleDC(dc);
  ASSERT_TRUE(DeleteSurfaceDC(dc));
  // The memory DC can still be deleted after the DC it was created from is gone.
  ASSERT_TRUE(DeleteDC(mem));
  // Two deleted handles, the null handle and one never issued must all fail alike, each call with
  // its own failure value: a null handle, 0, CLR_INVALID or false.
  for (HDC stale : {dc, mem, HDC(), HDC(60000)}) {
    RECT r{0, 0, 8, 8};
    POINT line[2] = {P(0, 0), P(5, 5)};
    EXPECT_EQ(SelectObject(stale, GetStockPen(WHITE_PEN)), HPEN());
    EXPECT_EQ(SelectObject(stale, GetStockBrush(WHITE_BRUSH)), HBRUSH());
    EXPECT_EQ(SetBkMode(stale, OPAQUE), 0);
    EXPECT_EQ(SetBkColor(stale, 0), CLR_INVALID);
    EXPECT_EQ(SetTextColor(stale, 0), CLR_INVALID);
    EXPECT_FALSE(Polyline(stale, line, 2));
    EXPECT_FALSE(MoveTo(stale, 1, 1));
    EXPECT_FALSE(LineTo(stale, 3, 3));
    EXPECT_EQ(SetPixel(stale, 1, 1, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(stale, 1, 1), CLR_INVALID);
    EXPECT_FALSE(FillRect(stale, &r, GetStockBrush(BLACK_BRUSH)));
    EXPECT_FALSE(Rectangle(stale, 0, 0, 4, 4));
    EXPECT_FALSE(BitBlt(stale, 0, 0, 4, 4, stale, 0, 0, SRCCOPY));
    EXPECT_FALSE(DeleteDC(stale));
    EXPECT_FALSE(DeleteSurfaceDC(stale));
    // A null handle is a valid argument here and would create a DC, so that turn of the loop
    // passes the unissued handle instead.
    EXPECT_EQ(CreateCompatibleDC(stale == HDC() ? HDC(60000) : stale), HDC());
  }
  for (std::uint8_t p : s.Pixels) EXPECT_EQ(p, BlankIndex);
}

// DeleteDC refuses a surface DC and DeleteSurfaceDC refuses a memory DC. The refused call must
// leave the DC alive, since the right call still succeeds afterwards.
TEST(GdiDcHandles, EachKindOfDcIsDeletedOnlyByItsOwnCall) {
  Surface s(8, 8);
  HDC window = CreateSurfaceDC(&s, 0, 0, RECT{0, 0, 8, 8});
  HDC mem = CreateCompatibleDC(HDC());
  EXPECT_FALSE(DeleteDC(window));
  EXPECT_FALSE(DeleteSurfaceDC(mem));
  EXPECT_TRUE(DeleteDC(mem));
  EXPECT_TRUE(DeleteSurfaceDC(window));
  EXPECT_EQ(CreateSurfaceDC(nullptr, 0, 0, RECT{}), HDC());
}

TEST_F(GdiObjects, DeletingASelectedObjectPutsTheStockDefaultBack) {
  HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(40));
  HBRUSH brush = CreateSolidBrush(PALETTEINDEX(41));
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  ASSERT_TRUE(DeleteObject(pen));
  ASSERT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(Rectangle(dc, 0, 0, 5, 5));  // draws with the black pen, white brush
  // The corner lies on the outline and shows the pen; (2, 2) lies inside and shows the brush.
  EXPECT_EQ(surface.At(0, 0), 0);
  EXPECT_EQ(surface.At(2, 2), 255);
  // SelectObject returns the object it replaces, which reveals that the stock defaults were the
  // ones selected.
  EXPECT_EQ(SelectObject(dc, GetStockPen(WHITE_PEN)), GetStockPen(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, GetStockBrush(BLACK_BRUSH)), GetStockBrush(WHITE_BRUSH));
}

// GetStockObject's result converts to the handle type it is assigned to, and gives a null handle
// when the stock object is of another kind.
TEST_F(GdiObjects, StockObjectsHaveTheirKindAndSurviveDeletion) {
  HBRUSH black = GetStockObject(BLACK_BRUSH);
  HPEN notAPen = GetStockObject(BLACK_BRUSH);
  HPEN white = GetStockObject(WHITE_PEN);
  EXPECT_EQ(black, GetStockBrush(BLACK_BRUSH));
  EXPECT_EQ(notAPen, HPEN());
  EXPECT_EQ(white, GetStockPen(WHITE_PEN));
  EXPECT_EQ(GetStockBrush(WHITE_PEN), HBRUSH());
  EXPECT_TRUE(DeleteObject(black));  // harmless, and it stays
  RECT r{0, 0, 2, 2};
  EXPECT_TRUE(FillRect(dc, &r, black));
  // The 2 x 2 rectangle gives four pixels of index 0 on a surface that began as index 99
  // throughout.
  EXPECT_EQ(CountIndex(0), 4);
  struct Case {
    int id;
    std::uint8_t index;
  } brushes[] = {{WHITE_BRUSH, 255}, {LTGRAY_BRUSH, 7}, {GRAY_BRUSH, 248}, {BLACK_BRUSH, 0}};
  for (const Case& c : brushes) {
    FillRect(dc, &r, GetStockBrush(c.id));
    EXPECT_EQ(surface.At(0, 0), c.index) << c.id;
  }
}

TEST_F(GdiObjects, BackgroundAndTextSettingsReturnTheirPreviousValues) {
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  EXPECT_EQ(SetBkMode(dc, 7), 0);  // not a mode: no change
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  EXPECT_EQ(SetBkColor(dc, PALETTEINDEX(3)), RGB(255, 255, 255));
  // The colour comes back in the form it was set, as a palette index and not resolved to RGB.
  EXPECT_EQ(GetBkColor(dc), PALETTEINDEX(3));
  EXPECT_EQ(SetTextColor(dc, PALETTEINDEX(4)), RGB(0, 0, 0));
  EXPECT_EQ(GetTextColor(dc), PALETTEINDEX(4));
}

}  // namespace
