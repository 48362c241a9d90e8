// Loading palette files into the real palette, making the pens, and rotating the palette
// on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "palette/PaletteCycle.h"
#include "palette/PaletteFile.h"
#include "platform/gdi/GdiState.h"
#include "platform/win/Paint.h"
#include "tests/shell/ShellFixture.h"

namespace {

// Starts the host and points PalettePath at the test's own folder, so LoadPalette finds the files
// that WritePalette puts there by their bare names.
class PaletteStateTest : public ShellTest {
 protected:
  void SetUp() override {
    StartHost();
    PalettePath = folder_.Path().string() + "/";
  }

  // A palette file of `count` colour lines, colour i being (i, 255 - i, i / 2), after
  // the count line `countLine`.
  void WritePalette(const std::string& name, const std::string& countLine, int count) {
    std::string text = countLine + "\r\n";
    for (int i = 0; i < count; ++i)
      text += std::to_string(i) + " " + std::to_string(255 - i) + " " + std::to_string(i / 2) + "\r\n";
    folder_.Write(name, text);
  }

  std::uint16_t NumColours = 0;  // the loads' colour count, as an engine state holds it
  HPEN PenTable[256] = {};

  // Reads the palette object itself and not the LOGPALETTE it was made from, so later rotations
  // show up here.
  std::vector<PALETTEENTRY> Entries() const {
    std::vector<PALETTEENTRY> e(256);
    EXPECT_EQ(GetPaletteEntries(PaletteHandle, 0, 256, e.data()), 256u);
    return e;
  }
};

struct LoadCase {
  int Announced;   // the count line
  int Lines;       // colour lines present
  int NumColours;  // colours taken
};

class PaletteLoadTest : public PaletteStateTest, public ::testing::WithParamInterface<LoadCase> {};

// With 100 colours, k = 235 gives colour 35, so entry 245 must have red 35 and green 220. The
// system entries are checked at the outer and inner edge of both ends, against the palette read
// through the screen's device context.
TEST_P(PaletteLoadTest, FillsTheFileColoursRepeatsThemAndKeepsTheSystemColours) {
  const LoadCase& c = GetParam();
  WritePalette("test.pal", std::to_string(c.Announced), c.Lines);
  TPaletteLoad loaded = LoadPalette(LogPalette, PaletteHandle, NumColours, "test.pal");
  ASSERT_FALSE(loaded.Fatal);
  EXPECT_FALSE(loaded.Fallback);
  EXPECT_TRUE(loaded.Messages.empty());
  ASSERT_TRUE(PaletteHandle);
  EXPECT_EQ(NumColours, c.NumColours);
  EXPECT_EQ(LastColour, c.NumColours - 1);

  std::vector<PALETTEENTRY> e = Entries();
  PALETTEENTRY system[256];
  HDC screen = GetDC(HWND());
  GetSystemPaletteEntries(screen, 0, 256, system);
  ReleaseDC(HWND(), screen);
  for (int i : {0, 9, 246, 255}) {
    EXPECT_EQ(e[i].peRed, system[i].peRed) << i;
    EXPECT_EQ(e[i].peGreen, system[i].peGreen) << i;
    EXPECT_EQ(e[i].peBlue, system[i].peBlue) << i;
  }
  for (int k = 0; k < 236; ++k) {
    int colour = k % c.NumColours;
    const PALETTEENTRY& got = e[10 + k];
    EXPECT_EQ(got.peFlags, PC_RESERVED);
    EXPECT_EQ(got.peRed, colour) << "entry " << 10 + k;
    EXPECT_EQ(got.peGreen, 255 - colour) << "entry " << 10 + k;
  }
}

INSTANTIATE_TEST_SUITE_P(Counts, PaletteLoadTest,
                         ::testing::Values(LoadCase{236, 236, 236}, LoadCase{300, 300, 236}, LoadCase{100, 100, 100},
                                           LoadCase{1, 1, 1}));

TEST_F(PaletteStateTest, ColourLinesTheFileLacksAreBlack) {
  WritePalette("short.pal", "4", 2);
  ASSERT_FALSE(LoadPalette(LogPalette, PaletteHandle, NumColours, "short.pal").Fatal);
  EXPECT_EQ(NumColours, 4);
  std::vector<PALETTEENTRY> e = Entries();
  // Entry 12 is colour 2, the first one missing. Starting the file's colours again here would give
  // (0, 255, 0); instead the announced count of 4 holds and the gap is black.
  EXPECT_EQ(e[12].peRed + e[12].peGreen + e[12].peBlue, 0);
  EXPECT_EQ(e[13].peGreen, 0);
}

// Files that are there but cannot be used: a message naming the fault and the grey
// palette, never a palette of 0 or a negative number of colours.
struct BadCase {
  const char* Name;
  std::string CountLine;  // empty: make a folder of that name instead
};

class BadPaletteTest : public PaletteStateTest, public ::testing::WithParamInterface<BadCase> {};

// Such a file is not fatal: the load reports one message naming it and puts the 236 grey colours
// in force, so there is still a palette to draw with and to rotate.
TEST_P(BadPaletteTest, GivesAMessageAndTheGreyPalette) {
  const BadCase& c = GetParam();
  if (c.CountLine.empty())
    std::filesystem::create_directory(folder_.Path() / "bad.pal");
  else
    WritePalette("bad.pal", c.CountLine, 5);
  TPaletteLoad loaded = LoadPalette(LogPalette, PaletteHandle, NumColours, "bad.pal");
  EXPECT_FALSE(loaded.Fatal);
  EXPECT_TRUE(loaded.Fallback);
  ASSERT_EQ(loaded.Messages.size(), 1u);
  EXPECT_NE(loaded.Messages[0].Text.find("bad.pal"), std::string::npos) << loaded.Messages[0].Text;
  EXPECT_EQ(loaded.Messages[0].Caption, "Error");
  EXPECT_EQ(NumColours, 236);
  ASSERT_TRUE(PaletteHandle);
  std::vector<PALETTEENTRY> e = Entries();
  TPaletteColours grey = GreyRampColours();
  for (int k = 0; k < 236; ++k) EXPECT_EQ(e[10 + k].peRed, grey.Colours[k].peRed) << k;
  // Rotating it is safe too.
  RotatePalette(3);
}

INSTANTIATE_TEST_SUITE_P(Files, BadPaletteTest,
                         ::testing::Values(BadCase{"zero", "0"}, BadCase{"negative", "-5"},
                                           BadCase{"words", "many colours"}, BadCase{"folder", ""}),
                         [](const auto& c) { return std::string(c.param.Name); });

// A missing file is treated differently from an unusable one: no grey palette is made, and the
// handle and the colour count keep the values of the last good load.
TEST_F(PaletteStateTest, AMissingFileIsFatalAndKeepsThePaletteInForce) {
  WritePalette("good.pal", "10", 10);
  ASSERT_FALSE(LoadPalette(LogPalette, PaletteHandle, NumColours, "good.pal").Fatal);
  HPALETTE before = PaletteHandle;
  TPaletteLoad loaded = LoadPalette(LogPalette, PaletteHandle, NumColours, "gone.pal");
  EXPECT_TRUE(loaded.Fatal);
  ASSERT_EQ(loaded.Messages.size(), 1u);
  EXPECT_EQ(loaded.Messages[0], (TFileMessage{"Palette file not found", "Error"}));
  EXPECT_EQ(PaletteHandle, before);
  EXPECT_EQ(NumColours, 10);
}

TEST_F(PaletteStateTest, APaletteFolderFarPastEightyCharactersIsFound) {
  std::filesystem::path deep = folder_.Path();
  // Four names of 40 characters with a slash each add 164 characters, enough for the check below
  // whatever the length of the test folder's path.
  for (int i = 0; i < 4; ++i) deep /= std::string(40, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  PalettePath = deep.string() + "/";
  ASSERT_GT(PalettePath.size(), 160u);
  std::string text = "2\r\n1 2 3\r\n4 5 6\r\n";
  std::ofstream(deep / "deep.pal", std::ios::binary) << text;
  TPaletteLoad loaded = LoadPalette(LogPalette, PaletteHandle, NumColours, "deep.pal");
  EXPECT_FALSE(loaded.Fatal);
  EXPECT_TRUE(loaded.Messages.empty());
  EXPECT_EQ(NumColours, 2);
}

TEST_F(PaletteStateTest, LoadingAgainReplacesThePalette) {
  WritePalette("a.pal", "10", 10);
  LoadPalette(LogPalette, PaletteHandle, NumColours, "a.pal");
  HPALETTE first = PaletteHandle;
  LoadPalette(LogPalette, PaletteHandle, NumColours, "a.pal");
  EXPECT_NE(PaletteHandle, first);
  // Given no buffer, GetPaletteEntries returns the number of entries of a live palette, so 0 means
  // the handle no longer stands for one.
  EXPECT_EQ(GetPaletteEntries(first, 0, 0, nullptr), 0u) << "the old palette was deleted";
}

TEST_F(PaletteStateTest, PensDrawEachPaletteIndexInTheChosenStyle) {
  WritePalette("a.pal", "10", 10);
  LoadPalette(LogPalette, PaletteHandle, NumColours, "a.pal");
  for (int style : {SolidPens, DottedPens}) {
    ASSERT_TRUE(CreatePens(PenTable, PaletteHandle, style));
    for (int i = 0; i < 256; ++i) {
      const Pen* pen = Gdi().Pens.Get(PenTable[i]);
      ASSERT_NE(pen, nullptr) << i;
      EXPECT_EQ(pen->Index, i);
      EXPECT_EQ(pen->Style, style == DottedPens ? PS_DOT : PS_SOLID);
    }
  }
  const std::size_t live = Gdi().Pens.Count();
  // Kept aside because DeletePens clears the table, and the old handle is needed to check that the
  // pen itself is gone.
  HPEN first = PenTable[0];
  DeletePens(PenTable);
  EXPECT_EQ(Gdi().Pens.Count(), live - 256) << "a second CreatePens replaced, not leaked, the pens";
  EXPECT_EQ(Gdi().Pens.Get(first), nullptr);
  for (HPEN pen : PenTable) EXPECT_FALSE(pen);
}

TEST_F(PaletteStateTest, PenStyleFollowsTheDrawStyleAndFallsBackToSolid) {
  TSettings s = BuiltInSettings();
  // With no line style set, and with vertices only, the pens are solid; of the cases here only
  // DottedLines gives dotted ones.
  s.SolidLines = s.DottedLines = s.JustVertices = 0;
  EXPECT_EQ(PenStyleFor(s), SolidPens);
  s.DottedLines = 1;
  EXPECT_EQ(PenStyleFor(s), DottedPens);
  s.DottedLines = 0;
  s.JustVertices = 1;
  EXPECT_EQ(PenStyleFor(s), SolidPens);
}

// Only entries 10 to 73 move, the first copy of the 64 colours; the repeats above stay as they
// are. Entry 10 + k takes the old colour of 10 + (k + 5) % 64, so entry 73 gets that of entry 14.
TEST_F(PaletteStateTest, RotationMovesOnlyTheFileColoursAndRecoloursTheScreenWithoutRedrawing) {
  TRingsWindow& w = MakeWindow();
  // Set again after MakeWindow, so that the load looks in the folder WritePalette writes to,
  // whatever PalettePath holds by then.
  PalettePath = folder_.Path().string() + "/";
  WritePalette("a.pal", "64", 64);
  ASSERT_FALSE(LoadPalette(LogPalette, PaletteHandle, NumColours, "a.pal").Fatal);
  HDC dc = GetDC(w.HWindow);
  SelectPalette(dc, PaletteHandle, false);
  RealizePalette(dc);
  // Draws by index, so the pixel stores 10 and not a colour. That is what lets the rotation below
  // recolour it without another draw.
  SetPixel(dc, 3, 3, PALETTEINDEX(10));
  ReleaseDC(w.HWindow, dc);
  PresentFrame();
  std::vector<PALETTEENTRY> before = Entries();
  EXPECT_EQ(host_->RgbAt(3, 3)[0], before[10].peRed);

  RotatePalette(5);
  std::vector<PALETTEENTRY> after = Entries();
  for (int i = 0; i < 256; ++i) {
    const PALETTEENTRY& expected = i >= 10 && i < 74 ? before[10 + (i - 10 + 5) % 64] : before[i];
    EXPECT_EQ(after[i], expected) << i;
  }
  PresentFrame();
  EXPECT_EQ(host_->IndexAt(3, 3), 10);
  EXPECT_EQ(host_->RgbAt(3, 3)[0], before[15].peRed) << "the pixel took entry 10's new colour";

  RotatePalette(-5);
  EXPECT_EQ(Entries(), before);
}

TEST_F(PaletteStateTest, ShiftsBeyondAShortPaletteKeepEveryColour) {
  WritePalette("three.pal", "3", 3);
  ASSERT_FALSE(LoadPalette(LogPalette, PaletteHandle, NumColours, "three.pal").Fatal);
  std::vector<PALETTEENTRY> before = Entries();
  for (int shift : {5, -7, 10, 3, -3}) {
    // Taken afresh each round because the rotations add up.
    std::vector<PALETTEENTRY> was = Entries();
    RotatePalette(shift);
    std::vector<PALETTEENTRY> now = Entries();
    // Brings the shift into 0 to 2. The added 3 is needed because % keeps the sign in C++: -7 % 3
    // is -1, which becomes 2. A shift of 5 also gives 2, 10 gives 1, and 3 and -3 give 0.
    const int s = ((shift % 3) + 3) % 3;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(now[10 + k], was[10 + (k + s) % 3]) << "shift " << shift;
    for (int i = 13; i < 256; ++i) EXPECT_EQ(now[i], before[i]) << i;
  }
}

TEST_F(PaletteStateTest, CycleIncrementIsThePositionTimes5000) {
  for (std::int16_t position : {0, 1, -1, 20, 128, -128}) {
    // A leftover value shows that ResetCycle clears the accumulator as well as setting the
    // increment.
    CycleAccumulator = 12345;
    ResetCycle(position);
    EXPECT_EQ(CycleAccumulator, 0);
    // Position 128 gives 640000, which no 16-bit increment could hold.
    EXPECT_EQ(CycleIncrement, position * 5000);
  }
}

}  // namespace
