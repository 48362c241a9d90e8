/*
 * Checks two calculations of the engine state that need no drawing surface: the screen geometry
 * and the cumulative table of side weights. Each test uses its own TEngineState, and a repeated
 * call must replace the earlier results completely.
 */
#include "engine/EngineState.h"

#include <gtest/gtest.h>

namespace {

struct ScreenCase {
  // Centres and radius are in whole pixels here and scaled by 65536 in the test; the quarters are
  // compared unscaled.
  int Width, Height;
  int CentreX, CentreY, Radius;
  std::uint16_t QuarterX, QuarterY;
};

TEST(ScreenGeometry, CentresRadiusAndQuarters) {
  TEngineState engine;
  // A centre is (size - 1) / 2 rounded down: 640 gives 319 and 1 gives 0. The radius is the
  // smaller centre, and a quarter is the centre / 4, so 319 gives 79.
  const ScreenCase cases[] = {
      {640, 480, 319, 239, 239, 79, 59},
      {1024, 768, 511, 383, 383, 127, 95},
      {1920, 1080, 959, 539, 539, 239, 134},
      {480, 640, 239, 319, 239, 59, 79},  // portrait: the radius is the x centre
      {301, 301, 150, 150, 150, 37, 37},  // square: equal centres give either one
      {1, 1, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    engine.SetScreenGeometry(c.Width, c.Height);
    EXPECT_EQ(engine.ScreenCentreX, c.CentreX * 65536) << c.Width << "x" << c.Height;
    EXPECT_EQ(engine.ScreenCentreY, c.CentreY * 65536) << c.Width << "x" << c.Height;
    EXPECT_EQ(engine.ScreenRadius, c.Radius * 65536) << c.Width << "x" << c.Height;
    EXPECT_EQ(engine.CentreQuarterX, c.QuarterX) << c.Width << "x" << c.Height;
    EXPECT_EQ(engine.CentreQuarterY, c.QuarterY) << c.Width << "x" << c.Height;
  }
}

TEST(SidesTable, DefaultWeights) {
  TEngineState engine;
  engine.BuildSidesTable(BuiltInSettings());
  // Entry k includes weight k itself. The steps between entries give the weights 0, 0, 10, 20, 30,
  // 40, 30, 20, 10, 0.
  const std::uint16_t expected[10] = {0, 0, 10, 30, 60, 100, 130, 150, 160, 160};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(engine.SidesCumulative[k], expected[k]) << k;
  EXPECT_EQ(engine.SidesTotal, 160);
}

TEST(SidesTable, ZeroWeightsAndWrappingSums) {
  TEngineState engine;
  TSettings s = BuiltInSettings();
  for (auto& w : s.SideWeights) w.Position = 0;
  engine.BuildSidesTable(s);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(engine.SidesCumulative[k], 0) << k;
  EXPECT_EQ(engine.SidesTotal, 0);

  // A stored positive Position is a negative weight; the 16-bit sums wrap.
  s.SideWeights[0].Position = 1;
  s.SideWeights[1].Position = -32768;
  // Position 1 counts as -1, stored as 65535. Position -32768 counts as 32768, and 65535 + 32768 =
  // 98303 wraps to 32767. The other weights are still zero, so the total stays there.
  engine.BuildSidesTable(s);
  EXPECT_EQ(engine.SidesCumulative[0], 65535);
  EXPECT_EQ(engine.SidesCumulative[1], 32767);
  EXPECT_EQ(engine.SidesTotal, 32767);
}

}  // namespace
