/*
 * Checks logical palettes against the one hardware palette that the screen's colours come from. A
 * test fills a LOGPALETTE, creates a palette from it, selects that into the fixture's dc and
 * realizes it, which copies its colours into the hardware entries between the ten system colours
 * at either end. AnimatePalette then changes reserved entries, and shows them at once if the
 * palette is the realized one. The hardware palette's Version is compared before and after, as it
 * must move when the entries change and stay when they do not.
 */
#include "platform/gdi/Palette.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gdi/HardwarePalette.h"
#include "tests/platform/GdiFixture.h"

namespace {

// A full palette with entry i = (i, 255 - i, i / 2); `reserved` decides the flags.
std::unique_ptr<LOGPALETTE> MakeLogPalette(bool (*reserved)(int)) {
  // Version and entry count are left as LOGPALETTE itself sets them; the tests rely on these being
  // a valid version and 256 entries.
  auto lp = std::make_unique<LOGPALETTE>();
  for (int i = 0; i < 256; ++i)
    lp->palPalEntry[i] = PALETTEENTRY{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2),
                                      std::uint8_t(reserved(i) ? PC_RESERVED : 0)};
  return lp;
}

bool AllReserved(int) { return true; }
bool EvenReserved(int i) { return i % 2 == 0; }

// Puts the default palette back into the dc before the base fixture is torn down, so that no test
// leaves its own palette selected.
class Palettes : public GdiFixture {
 protected:
  void TearDown() override {
    SelectPalette(dc, GetStockPalette(DEFAULT_PALETTE), false);
    GdiFixture::TearDown();
  }
};

// The fixed colours of hardware entries 0 to 9, in order.
const PALETTEENTRY SystemLow[10] = {{0, 0, 0, 0},       {128, 0, 0, 0},    {0, 128, 0, 0},   {128, 128, 0, 0},
                                    {0, 0, 128, 0},     {128, 0, 128, 0},  {0, 128, 128, 0}, {192, 192, 192, 0},
                                    {192, 220, 192, 0}, {166, 202, 240, 0}};
// The fixed colours of hardware entries 246 to 255, so SystemHigh[0] belongs to entry 246.
const PALETTEENTRY SystemHigh[10] = {{255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},
                                     {0, 255, 0, 0},     {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},
                                     {0, 255, 255, 0},   {255, 255, 255, 0}};

TEST_F(Palettes, RealizeFillsTheFreeEntriesAndLeavesTheSystemColours) {
  auto lp = MakeLogPalette(AllReserved);
  HPALETTE pal = CreatePalette(lp.get());
  ASSERT_TRUE(pal);
  EXPECT_EQ(SelectPalette(dc, pal, false), GetStockPalette(DEFAULT_PALETTE));
  std::uint32_t before = TheHardwarePalette().Version;
  EXPECT_GT(RealizePalette(dc), 0u);
  const auto& hw = TheHardwarePalette().Entries;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(hw[i], SystemLow[i]) << i;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(hw[246 + i], SystemHigh[i]) << 246 + i;
  // Each free entry keeps its own number: logical entry i lands in hardware entry i, with the
  // reserved flag expected as 0 there.
  for (int i = 10; i < 246; ++i)
    EXPECT_EQ(hw[i], (PALETTEENTRY{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 0})) << i;
  std::uint32_t after = TheHardwarePalette().Version;
  EXPECT_NE(after, before);
  EXPECT_EQ(RealizePalette(dc), 0u);  // nothing changed: the version stays
  EXPECT_EQ(TheHardwarePalette().Version, after);
  EXPECT_TRUE(DeleteObject(pal));
}

TEST_F(Palettes, AnimateChangesOnlyReservedEntriesAndShowsThemAtOnce) {
  auto lp = MakeLogPalette(EvenReserved);
  HPALETTE pal = CreatePalette(lp.get());
  SelectPalette(dc, pal, false);
  RealizePalette(dc);
  // PALETTEINDEX picks an entry by number, and SetPixel returns its colour: entry 42 is (42, 255 -
  // 42, 42 / 2) = (42, 213, 21). Entry 42 is even and so reserved, 43 is not.
  ASSERT_EQ(SetPixel(dc, 1, 1, PALETTEINDEX(42)), RGB(42, 213, 21));
  ASSERT_EQ(SetPixel(dc, 2, 1, PALETTEINDEX(43)), RGB(43, 212, 21));
  // Forgets the two pixels just drawn, so that the later check speaks for the animation alone.
  surface.ClearDirty();

  PALETTEENTRY fresh[256];
  // New colours are offered for all 256 entries without the reserved flag; the palette's own flags
  // decide which are taken.
  for (int i = 0; i < 256; ++i) fresh[i] = PALETTEENTRY{7, 8, 9, 0};
  std::uint32_t before = TheHardwarePalette().Version;
  EXPECT_TRUE(AnimatePalette(pal, 0, 256, fresh));
  EXPECT_NE(TheHardwarePalette().Version, before);

  PALETTEENTRY now[256];
  ASSERT_EQ(GetPaletteEntries(pal, 0, 256, now), 256u);
  for (int i = 0; i < 256; ++i) {
    PALETTEENTRY was = lp->palPalEntry[i];
    if (i % 2 == 0)
      EXPECT_EQ(now[i], (PALETTEENTRY{7, 8, 9, PC_RESERVED})) << i;  // the flag stays
    else
      EXPECT_EQ(now[i], was) << i;
  }
  // The pixels keep their indices; their colours follow the hardware palette.
  EXPECT_EQ(surface.At(1, 1), 42);
  EXPECT_EQ(surface.At(2, 1), 43);
  // Animation changes the palette and not the surface, so there is nothing to draw again.
  EXPECT_FALSE(surface.IsDirty());
  EXPECT_EQ(TheHardwarePalette().Entries[42], (PALETTEENTRY{7, 8, 9, 0}));
  EXPECT_EQ(TheHardwarePalette().Entries[43], (PALETTEENTRY{43, 212, 21, 0}));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(7, 8, 9));
  // System entries never change, even when reserved in the palette.
  EXPECT_EQ(TheHardwarePalette().Entries[0], SystemLow[0]);
  // Entries 0 and 246 are even and so reserved in the logical palette; the animation did cover
  // them, and the system colours still hold.
  EXPECT_EQ(TheHardwarePalette().Entries[246], SystemHigh[0]);
  DeleteObject(pal);
}

TEST_F(Palettes, AnimatingAPaletteThatIsNotRealizedLeavesTheScreen) {
  auto lp = MakeLogPalette(AllReserved);
  HPALETTE shown = CreatePalette(lp.get());
  HPALETTE other = CreatePalette(lp.get());
  SelectPalette(dc, shown, false);
  RealizePalette(dc);
  std::uint32_t version = TheHardwarePalette().Version;
  PALETTEENTRY red{255, 0, 0, 0};
  // The call succeeds because the logical palette does change; the hardware keeps the colour of
  // the shown palette, (100, 155, 50) at entry 100.
  EXPECT_TRUE(AnimatePalette(other, 100, 1, &red));
  EXPECT_EQ(TheHardwarePalette().Version, version);
  EXPECT_EQ(TheHardwarePalette().Entries[100], (PALETTEENTRY{100, 155, 50, 0}));
  // Animating the same colour again is no change: the version stays.
  PALETTEENTRY same{100, 155, 50, 0};
  EXPECT_TRUE(AnimatePalette(shown, 100, 1, &same));
  EXPECT_EQ(TheHardwarePalette().Version, version);
  DeleteObject(shown);
  DeleteObject(other);
}

TEST_F(Palettes, RangesAreCutToThePalette) {
  LOGPALETTE lp;
  lp.palNumEntries = 20;
  for (int i = 0; i < 20; ++i) lp.palPalEntry[i] = PALETTEENTRY{std::uint8_t(i), 0, 0, PC_RESERVED};
  HPALETTE pal = CreatePalette(&lp);
  ASSERT_TRUE(pal);
  PALETTEENTRY out[256];
  // With a count of 0 and no buffer the call returns the size of the palette.
  EXPECT_EQ(GetPaletteEntries(pal, 0, 0, nullptr), 20u);
  // Only entries 15 to 19 are left of 20, so 5 are copied, and out[0] holds entry 15.
  EXPECT_EQ(GetPaletteEntries(pal, 15, 100, out), 5u);
  EXPECT_EQ(out[0].peRed, 15);
  EXPECT_EQ(GetPaletteEntries(pal, 30, 5, out), 0u);
  PALETTEENTRY in[256] = {};
  // Entries 18 and 19 are the only ones in range, so 2 are set.
  EXPECT_EQ(SetPaletteEntries(pal, 18, 10, in), 2u);
  EXPECT_TRUE(AnimatePalette(pal, 250, 6, in));  // beyond the palette: nothing, no harm
  // Entry 12 is exactly (12, 0, 0); a PALETTEINDEX value, as in the next check, gives back its own
  // number instead of being matched by colour.
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(12, 0, 0)), 12u);
  EXPECT_EQ(GetNearestPaletteIndex(pal, PALETTEINDEX(5)), 5u);
  DeleteObject(pal);
}

TEST_F(Palettes, CreatePaletteRefusesBadRecords) {
  LOGPALETTE lp;
  lp.palVersion = 0x200;
  EXPECT_EQ(CreatePalette(&lp), HPALETTE());
  // A good version again, so that the refusals of 0 and 257 entries can only come from the count.
  lp.palVersion = 0x300;
  lp.palNumEntries = 0;
  EXPECT_EQ(CreatePalette(&lp), HPALETTE());
  lp.palNumEntries = 257;
  EXPECT_EQ(CreatePalette(&lp), HPALETTE());
  EXPECT_EQ(CreatePalette(nullptr), HPALETTE());
}

TEST_F(Palettes, DeletedPalettesAreRefusedAndLeaveNoDanglingSelection) {
  auto lp = MakeLogPalette(AllReserved);
  HPALETTE pal = CreatePalette(lp.get());
  SelectPalette(dc, pal, false);
  RealizePalette(dc);
  // Deletion succeeds even while the palette is selected and realized; from here on each call with
  // the old handle must fail.
  ASSERT_TRUE(DeleteObject(pal));
  EXPECT_FALSE(DeleteObject(pal));
  PALETTEENTRY e[1];
  EXPECT_FALSE(AnimatePalette(pal, 10, 1, e));
  EXPECT_EQ(GetPaletteEntries(pal, 0, 1, e), 0u);
  EXPECT_EQ(SetPaletteEntries(pal, 0, 1, e), 0u);
  EXPECT_EQ(SelectPalette(dc, pal, false), HPALETTE());
  // Failure is 0xFFFF, as 0 would be a valid index.
  EXPECT_EQ(GetNearestPaletteIndex(pal, 0), 0xFFFFu);
  EXPECT_EQ(RealizePalette(dc), 0u);  // the DC has the default palette again
  // SelectPalette returns the palette selected before, which shows that the deletion put the
  // default one back into the dc.
  EXPECT_EQ(SelectPalette(dc, GetStockPalette(DEFAULT_PALETTE), false), GetStockPalette(DEFAULT_PALETTE));
}

TEST_F(Palettes, SystemPaletteEntriesAreTheFixedColoursAtBothEnds) {
  PALETTEENTRY all[256];
  EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 256, nullptr), 256u);
  ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, all), 256u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(all[i], SystemLow[i]);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(all[246 + i], SystemHigh[i]);
  PALETTEENTRY tail[20];
  // Of the 20 asked for, only 246 to 255 exist, so 10 are copied and tail[9] is entry 255.
  EXPECT_EQ(GetSystemPaletteEntries(dc, 246, 20, tail), 10u);
  EXPECT_EQ(tail[9], SystemHigh[9]);
  EXPECT_EQ(GetSystemPaletteEntries(HDC(60000), 0, 10, tail), 0u);
}

}  // namespace
