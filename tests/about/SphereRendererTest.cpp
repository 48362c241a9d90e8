/*
 * Checks the renderer that wraps a picture of 512 rows by 8 cells round a turning sphere and
 * writes a palette index for its points into a frame 256 bytes wide. A test lights picture cells,
 * then either lets AdvanceAnimation derive matrix, offsets and band fill from a state and draw, or
 * sets those itself and calls RenderSphere. ForEachSpherePoint hands the same points to a
 * callback, so positions and depths can be checked apart from the pixels. Picture, matrix, offsets
 * and colour scale are globals shared by all of this; the fixture sets them before each test and
 * restores them afterwards.
 */
#include "about/SphereRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Random.h"
#include "tests/about/SphereTestSupport.h"

namespace {

using SphereRenderer = SphereFixture;

TEST_F(SphereRenderer, TellingPixelsOfTheStillSphere) {
  struct Case {
    int row, cell;
    int sx, sy;
    // Byte offset in the frame, sy * 256 + sx: for the first case 90 * 256 + 78 = 23118.
    std::size_t offset;
    unsigned depthStep;  // floor(z1 / 4) modulo 256
    // Follows from the depth step and the fixture's last colour 235: floor(235 * 244 / 256) + 10 =
    // 233.
    std::uint8_t colour;
  };
  const Case cases[] = {
      {0, 0, 78, 90, 23118, 244, 233},      // left edge, upper band edge
      {71, 3, 128, 94, 24192, 119, 119},    // the front, nearest the eye
      {141, 7, 177, 101, 26033, 243, 233},  // the right, lower band edge
  };
  for (const Case& c : cases) {
    // Picture and frame both outlive a case, so both are emptied first; a cell or pixel left over
    // would break the count of one lit pixel.
    AboutPicture.fill(0);
    ClearFrame();
    Light(c.row, c.cell);
    TAnimationState state = StillState();
    AdvanceAnimation(state);
    EXPECT_EQ(state.BandFill, 0) << "row " << c.row;
    // With all angles at zero the matrix must be the exact identity; 65536 is 1.0 in 16.16 fixed
    // point.
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(SphereMatrix.m[r][k], r == k ? 65536 : 0) << r << "," << k;
    EXPECT_EQ(SphereOffsetX, 0);
    EXPECT_EQ(SphereOffsetY, 0);

    EXPECT_EQ(pixels[c.offset], c.colour) << "row " << c.row << " cell " << c.cell << " at offset " << c.offset;
    EXPECT_EQ(LitPixels(), 1u) << "row " << c.row;

    std::vector<TSpherePoint> points;
    ForEachSpherePoint(SphereRadius, state.BandFill, state.ScrollColumn,
                       [&points](const TSpherePoint& p) { points.push_back(p); });
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].X, c.sx);
    EXPECT_EQ(points[0].Y, c.sy);
    // Depth is 16.16, so a shift by 18 drops the fraction and divides by 4 in one go. The mask
    // then keeps the step modulo 256.
    EXPECT_EQ((static_cast<std::uint32_t>(points[0].Depth) >> 18) & 0xFF, c.depthStep) << "row " << c.row;
  }
}

TEST_F(SphereRenderer, RotationAndOffsetsMoveThePoints) {
  // Quarter turns about each axis and the wandering offsets, on the narrowest band.
  struct Case {
    const char* what;
    // A full turn is 16384 steps, so 4096 is a quarter turn.
    AngleIndex tilt, spin, roll;
    // Without offsets the left edge point lies at 78, 90. Offsets of 500 and -300 bring it to 128,
    // 60, so at that depth ten units move a point by one pixel.
    int offsetX, offsetY;
    int row, cell;
    int sx, sy;
    std::uint8_t colour;
  };
  const Case cases[] = {
      {"spin: the left edge turns to the back", 0, 4096, 0, 0, 0, 0, 0, 128, 91, 112},
      {"tilt: the front turns downwards", 4096, 0, 0, 0, 0, 71, 3, 128, 146, 231},
      {"roll: the left edge turns to the top", 0, 0, 4096, 0, 0, 0, 0, 133, 46, 233},
      {"offsets move right and up", 0, 0, 0, 500, -300, 0, 0, 128, 60, 233},
      {"offsets move left and down", 0, 0, 0, -500, 300, 141, 7, 127, 131, 233},
  };
  for (const Case& c : cases) {
    AboutPicture.fill(0);
    ClearFrame();
    Light(c.row, c.cell);
    RotationMatrix(c.tilt, c.spin, c.roll, SphereMatrix);
    SphereOffsetX = c.offsetX * 65536;
    SphereOffsetY = c.offsetY * 65536;
    // Drawn directly, because AdvanceAnimation would replace the matrix and offsets just set with
    // those it derives from a state.
    RenderSphere(SphereRadius, 0, 0);
    EXPECT_EQ(pixels[static_cast<std::size_t>(c.sy * 256 + c.sx)], c.colour) << c.what;
    EXPECT_EQ(LitPixels(), 1u) << c.what;
  }
}

TEST_F(SphereRenderer, TheWobblePhaseSetsTheOffsets) {
  // The x offset swings with 6 x the phase (amplitude 500), the y offset with 8 x (300).
  constexpr int Any = 99999;
  struct Case {
    // Angles wrap at 16384. For 6144, 6 x gives 36864, two turns and a quarter, so x is at its
    // peak of 500; 8 x gives 49152, exactly three turns, so y is 0.
    std::uint16_t phase;
    int offsetX, offsetY;  // whole pixels; Any: not a quarter turn, not checked
  };
  const Case cases[] = {
      {6144, 500, 0},   // 6 x: a quarter turn past whole turns; 8 x: whole turns
      {2048, -500, 0},  // 6 x: three quarters; 8 x: one turn
      {512, Any, 300},  // 8 x: a quarter
      {1536, Any, -300}, {0, 0, 0},
  };
  for (const Case& c : cases) {
    TAnimationState state = StillState();
    state.WobblePhase = c.phase;
    AdvanceAnimation(state);
    if (c.offsetX != Any) {
      EXPECT_EQ(SphereOffsetX, c.offsetX * 65536) << c.phase;
    }
    EXPECT_EQ(SphereOffsetY, c.offsetY * 65536) << c.phase;
  }
}

// Picture row 0 sits at longitude 0: level with the sphere's centre in depth, one
// radius to the left at its latitude.
TEST_F(SphereRenderer, RowZeroLiesOnTheLeftEdgeAtTheCentresDepth) {
  Light(0, 0);
  TAnimationState state = StillState();
  AdvanceAnimation(state);
  std::vector<TSpherePoint> points;
  ForEachSpherePoint(SphereRadius, state.BandFill, 0, [&](const TSpherePoint& p) { points.push_back(p); });
  ASSERT_EQ(points.size(), 1u);
  // Cell 0 is the lowest latitude of the band, -303 steps or about -6.7 degrees at the narrowest
  // fill. Its sine is negative, which puts the point above the centre row 96.
  const double latitude = 2 * M_PI * BandLatitudes(state.BandFill)[0] / 16384;
  const double scale = 1.0 * ProjectionScale / SphereDepth, radius = SphereRadius / 65536.0;
  EXPECT_EQ(points[0].Depth, SphereDepth);
  // The expected place is worked out in floating point, so one pixel of difference is allowed for
  // the renderer's fixed-point rounding. The depth above has to match exactly.
  EXPECT_NEAR(points[0].X, 128 - scale * radius * std::cos(latitude), 1);
  EXPECT_NEAR(points[0].Y, 96 + scale * radius * std::sin(latitude), 1);
}

TEST_F(SphereRenderer, BandLatitudesAtTheNarrowestAndWidestFill) {
  struct Case {
    Fixed fill;
    // Mirrored entries add up to -1, not 0 (-303 and 302, -44 and 43), as rounding down on both
    // sides of the equator gives.
    std::array<std::int16_t, 8> latitudes;
  };
  const Case cases[] = {
      {0, {-303, -217, -130, -44, 43, 129, 216, 302}},
      {65212, {-3568, -2549, -1530, -510, 509, 1529, 2548, 3567}},
  };
  for (const Case& c : cases) EXPECT_EQ(BandLatitudes(c.fill), c.latitudes) << "fill " << c.fill;
}

TEST_F(SphereRenderer, BreathPhaseSetsTheBandFill) {
  struct Case {
    std::uint16_t breathPhase;
    Fixed fill;
  };
  // 1 and 32767 reach the top of the sigmoid (65374 squared), 16383 and 16385 its foot.
  const Case cases[] = {{1, 65212}, {32767, 65212}, {16383, 0}, {16385, 0}};
  for (const Case& c : cases) {
    TAnimationState state = StillState();
    state.BreathPhase = c.breathPhase;
    AdvanceAnimation(state);
    EXPECT_EQ(state.BandFill, c.fill) << "phase " << c.breathPhase;
    // The still state has no breath rate, so the phase must come back untouched.
    EXPECT_EQ(state.BreathPhase, c.breathPhase);
  }
}

TEST_F(SphereRenderer, PhasesAdvanceByTheirRatesAndWrap) {
  TAnimationState state = StillState();
  state.WobblePhase = 16380;
  state.ScrollColumn = 510;
  state.BreathPhase = 32761;
  state.WobbleRate = 40;
  state.ScrollRate = 10;
  state.BreathRate = 50;
  AdvanceAnimation(state);
  // Each phase wraps by a mask: 16420 becomes 36, the column 520 becomes 8, and the breath phase
  // 33761 becomes 993.
  EXPECT_EQ(state.WobblePhase, (16380 + 40) & 0x3FFF);
  EXPECT_EQ(state.ScrollColumn, (510 + 10) & 0x1FF);
  // The breath phase moves by 20 times its rate, here 50 * 20 = 1000. Both that step and the wrap
  // at 32768 are even, so an odd phase stays odd.
  EXPECT_EQ(state.BreathPhase, (32761 + 1000) & 0x7FFF);
  EXPECT_EQ(state.BreathPhase % 2, 1);  // stays odd
}

TEST_F(SphereRenderer, AnEmptyPictureLeavesTheFrameClear) {
  TAnimationState state;
  state.WobblePhase = 4096;
  state.BreathPhase = 1;
  state.SpinRate = 160;
  state.BreathRate = 50;
  state.ScrollRate = 10;
  state.WobbleRate = 40;
  for (int f = 0; f < 300; ++f) {
    state.FrameCount = static_cast<std::uint16_t>(f);
    AdvanceAnimation(state);
  }
  EXPECT_EQ(LitPixels(), 0u);
}

TEST_F(SphereRenderer, TheColumnChoosesWhichRowsAreShown) {
  // Picture row r is drawn at sphere column j = (r - column) mod 512 when j < 256.
  struct Case {
    std::uint16_t column;
    int row;
    // Row 43 at column 300 gives -257, which wraps to 255, the last column shown. Row 44 gives 256
    // and is just outside.
    int j;  // -1: not shown
  };
  const Case cases[] = {
      {300, 300, 0}, {300, 43, 255}, {511, 0, 1},   {256, 511, 255},
      {1, 256, 255}, {300, 299, -1}, {300, 44, -1}, {0, 256, -1},
  };
  for (const Case& c : cases) {
    // Stays blank for a row that is not shown, so the comparison then demands an empty frame.
    std::vector<std::uint8_t> expected(FrameBytes, 0);
    if (c.j >= 0) {
      AboutPicture.fill(0);
      // The reference picture has the cell in row j with column 0, where row and sphere column are
      // the same. Scrolling must give the identical frame.
      Light(c.j, 5);
      ClearFrame();
      RenderSphere(SphereRadius, 30000, 0);
      expected = pixels;
    }
    AboutPicture.fill(0);
    Light(c.row, 5);
    ClearFrame();
    RenderSphere(SphereRadius, 30000, c.column);
    EXPECT_EQ(pixels, expected) << "column " << c.column << " row " << c.row;
  }
}

TEST_F(SphereRenderer, WithoutScrollingOnlyTheFirstHalfOfThePictureIsShown) {
  for (int row = 256; row < 512; ++row)
    for (int cell = 0; cell < 8; ++cell) Light(row, cell);
  TAnimationState state;
  state.WobblePhase = 1000;
  state.BreathPhase = 777;
  state.SpinRate = 160;
  state.BreathRate = 50;
  state.WobbleRate = 40;
  state.ScrollRate = 0;
  for (int f = 0; f < 1000; ++f) {
    state.FrameCount = static_cast<std::uint16_t>(f);
    AdvanceAnimation(state);
    ASSERT_EQ(state.ScrollColumn, 0);
  }
  EXPECT_EQ(LitPixels(), 0u);
  // Shows that the empty frame above came from the choice of rows and not from a renderer that
  // draws nothing.
  Light(100, 0);  // the first half does show
  AdvanceAnimation(state);
  EXPECT_EQ(LitPixels(), 1u);
}

TEST_F(SphereRenderer, FrameCountWrapDoesNotJumpTheSpin) {
  for (std::uint16_t rate : {std::uint16_t{1}, std::uint16_t{8}, std::uint16_t{13}, std::uint16_t{160}}) {
    TAnimationState state = StillState();
    state.SpinRate = rate;
    state.FrameCount = 32767;
    AdvanceAnimation(state);
    const FixedMatrix last = SphereMatrix;
    FixedMatrix expectedLast{};
    // The spin angle is rate times frame count. One step past 32767 is rate * 32768, which is two
    // whole turns per unit of rate, so starting again at count 0 gives the same angle. For rate 13
    // that is 425984, or 26 turns.
    RotationMatrix(0, static_cast<AngleIndex>(rate * 32767u), 0, expectedLast);
    state.FrameCount = 0;  // the about box's count wraps here
    AdvanceAnimation(state);
    FixedMatrix oneStepOn{};
    RotationMatrix(0, static_cast<AngleIndex>(rate * 32767u + rate), 0, oneStepOn);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(last.m[r][k], expectedLast.m[r][k]) << "rate " << rate;
        EXPECT_EQ(SphereMatrix.m[r][k], oneStepOn.m[r][k]) << "rate " << rate << " entry " << r << "," << k;
      }
  }
}

TEST_F(SphereRenderer, EveryPointLandsInsideTheFrame) {
  AboutPicture.fill(1);
  struct Rates {
    std::uint16_t spin, breath, scroll, wobble;
  };
  const Rates settings[] = {{8, 10, 1, 8}, {160, 50, 10, 40}, {24, 3, 7, 36}, {0, 0, 0, 0}};
  // A fixed seed makes the random starting phases, and so the measured ranges, the same on every
  // run.
  SeedRandom(0x5EED);
  struct Range {
    // Low starts above and high below any value taken here, so the first Take sets both.
    int low = 1 << 30, high = -(1 << 30);
    void Take(int v) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  };
  Range x, y, depth, colour;
  for (const Rates& rates : settings) {
    TAnimationState state;
    state.WobblePhase = static_cast<std::uint16_t>(RandomInt(1024) * 16);
    // The added 1 makes the starting phase odd, and the even steps keep it so for the whole run.
    state.BreathPhase = static_cast<std::uint16_t>(RandomInt(1024) * 16 + 1);
    state.SpinRate = rates.spin;
    state.BreathRate = rates.breath;
    state.ScrollRate = rates.scroll;
    state.WobbleRate = rates.wobble;
    for (int f = 1; f <= 2500; ++f) {
      state.FrameCount = static_cast<std::uint16_t>(f & 0x7FFF);
      AdvanceAnimation(state);
      int points = 0;
      ForEachSpherePoint(SphereRadius, state.BandFill, state.ScrollColumn, [&](const TSpherePoint& p) {
        ++points;
        x.Take(p.X);
        y.Take(p.Y);
        depth.Take(p.Depth);
        colour.Take(p.Colour);
      });
      // With the whole picture lit, half of its 512 rows are on the sphere in every frame, 8 cells
      // each.
      ASSERT_EQ(points, 256 * 8);
    }
  }
  EXPECT_GE(x.low, 21);
  EXPECT_LE(x.high, 234);
  EXPECT_GE(y.low, 11);
  EXPECT_LE(y.high, 180);
  EXPECT_GE(depth.low, 1499 * 65536);  // never near the eye, never 0
  EXPECT_LE(depth.high, 2501 * 65536);
  EXPECT_GE(colour.low, 10);  // only the palette file's colours
  // The highest step, 255, gives floor(235 * 255 / 256) + 10 = 244.
  EXPECT_LE(colour.high, 9 + 235);
}

TEST_F(SphereRenderer, ColourScaleFollowsThePaletteSize) {
  struct Case {
    std::uint16_t lastColour;
    unsigned depthStep;
    std::uint8_t colour;
  };
  // floor(lastColour x n / 256) + 10
  const Case cases[] = {{235, 244, 233}, {235, 0, 10}, {235, 255, 244}, {0, 200, 10}, {99, 128, 59}};
  for (const Case& c : cases) {
    SetupSphere(c.lastColour, pixels.data());
    EXPECT_EQ(ColourScale, c.lastColour * 256);
    // The shift by 18 undoes the one Shade's depth step comes from. For last colour 99 and step
    // 128 the product is 49.5, cut to 49, plus 10 is 59.
    EXPECT_EQ(SphereDetail::Shade(static_cast<Fixed>(c.depthStep << 18), ColourScale), c.colour)
        << c.lastColour << " " << c.depthStep;
  }
}

TEST_F(SphereRenderer, PointsThatWouldLandPastTheFrameAreDropped) {
  // A sphere far too big for the frame: its points wrap around the frame's rows or land
  // past its end. The frame is exactly FrameBytes long, so the sanitizer build catches any
  // write beyond it.
  AboutPicture.fill(1);
  // Close to the top of the range: 30000 * 65536 still fits a signed 32-bit value, 32768 * 65536
  // would not.
  constexpr Fixed hugeRadius = 30000 * 65536;
  int pastTheEnd = 0;
  ForEachSpherePoint(hugeRadius, 65212, 0, [&pastTheEnd](const TSpherePoint& p) {
    // Unsigned arithmetic lets negative coordinates wrap without overflow, and the mask keeps a
    // 16-bit offset: X = -1 in row 0 becomes 65535.
    const std::uint32_t at = (static_cast<std::uint32_t>(p.Y) * 256 + static_cast<std::uint32_t>(p.X)) & 0xFFFF;
    pastTheEnd += at >= FrameBytes;
  });
  // Makes sure the radius really produces such points; otherwise the drawing below would prove
  // nothing.
  EXPECT_GT(pastTheEnd, 0);
  RenderSphere(hugeRadius, 65212, 0);
  EXPECT_GT(LitPixels(), 0u);
}

}  // namespace
