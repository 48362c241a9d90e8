/*
 * Builds ring sets from many settings records and checks the state they start in, without stepping
 * them. A test edits the engine's LiveSettings, calls Build, and reads the new set's rings, rates
 * and motion values; edits stay in force for later builds in the same test. Most values are 16.16
 * fixed point, where 65536 is 1.0, and many expected numbers include the truncation of that
 * arithmetic. Random choices come from the engine's own generator, so reseeding it repeats a build
 * exactly. The later tests feed in records with zero divisors, overflowing quotients and plain
 * random bytes.
 */
#include "engine/RingSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/EngineState.h"
#include "engine/Random.h"

namespace {

// The built-in settings on a 640 x 480 screen with a full palette.
class RingSetTest : public ::testing::Test {
 protected:
  // The tables are built before any set and freed in TearDown. The fixed seed makes the random
  // side counts and head colour the same on each run.
  void SetUp() override {
    BuildTables();
    engine.LiveSettings = BuiltInSettings();
    engine.SetScreenGeometry(640, 480);
    engine.BuildSidesTable(engine.LiveSettings);
    engine.NumColours = 236;
    engine.Random.SeedRandom(4321);
  }
  void TearDown() override { FreeTables(); }
  // Rebuilds the side table too, as the main window does before each build.
  std::unique_ptr<TRingSet> Build() {
    // The side table is derived from SideWeights, so a test that edits the weights would otherwise
    // still pick sides by the old ones.
    engine.BuildSidesTable(engine.LiveSettings);
    return std::make_unique<TRingSet>(engine);
  }
  TEngineState engine;
};

// LastIndex is an index, not a count, so 40 means 41 rings. The depth step is 65536 / 40 cut to
// 1638, and the full radius here is 239 pixels: ring 1 is 1638 * 239 = 391482. Ring 40 is 65520 *
// 239 = 15659280, just short of 239.0, because the cut-off fractions are not made up at the end.
TEST_F(RingSetTest, DefaultSizesOn640x480) {
  auto set = Build();
  ASSERT_EQ(set->LastIndex, 40);
  ASSERT_EQ(set->Rings.size(), 41u);
  EXPECT_EQ(set->Head, &set->Rings[0]);
  EXPECT_EQ(set->Rings[0].Size, 0);
  EXPECT_EQ(set->Rings[1].Size, 391482);
  EXPECT_NEAR(set->Rings[20].Size / 65536.0, 119.47, 0.005);
  EXPECT_EQ(set->Rings[40].Size, 15659280);
  for (int i = 1; i <= 40; ++i) EXPECT_GT(set->Rings[i].Size, set->Rings[i - 1].Size) << i;
}

// On a 3 x 3 screen the radius is one pixel and the default magnification makes the base
// size exactly 1.0, so each ring's size is its depth.
TEST_F(RingSetTest, DepthStepsOfTheTrail) {
  engine.SetScreenGeometry(3, 3);
  auto set = Build();
  for (int i = 0; i <= 40; ++i) EXPECT_EQ(set->Rings[i].Size, 1638 * i) << i;
  EXPECT_EQ(set->Rings[40].Size, 65520);

  engine.LiveSettings.InOut = 0;  // the head is the front ring and the trail recedes
  set = Build();
  for (int i = 0; i <= 40; ++i) EXPECT_EQ(set->Rings[i].Size, 1638 * (40 - i)) << i;

  engine.LiveSettings.VanishingPoint.Position = 50;  // far end at 50/101
  engine.LiveSettings.InOut = 1;
  set = Build();
  const Fixed vanishing = 50 * 65536 / 101;
  // Worked through: vanishing is 3276800 / 101 = 32443, the plain step is 1638, and scaling it by
  // the remaining 33093 gives 827. Ring 10 is then 32443 + 8270 = 40713. Scaling the step and not
  // the finished depth decides where the rounding falls.
  const Fixed step = FixedMul(static_cast<Fixed>((1ull << 32) / (40 * 65536)), 65536 - vanishing);
  EXPECT_EQ(set->Rings[0].Size, vanishing);
  EXPECT_EQ(set->Rings[10].Size, vanishing + FixedMul(10 * 65536, step));
}

// The expected curves raise the depth to the power 1 + 5 * |P| / 128, so 64 gives 3.5 and 128
// gives 6. A negative P bends the other way by applying the power to 1 - depth. For ring 20, at
// depth 0.49988, P = 128 gives about 0.016 and P = -128 about 0.984.
TEST_F(RingSetTest, PerspectiveCurves) {
  engine.SetScreenGeometry(3, 3);
  struct Case {
    std::int16_t P;
    double (*Curve)(double);
  } cases[] = {
      {0, [](double d) { return d; }},
      {128, [](double d) { return std::pow(d, 6.0); }},
      {-128, [](double d) { return 1.0 - std::pow(1.0 - d, 6.0); }},
      {64, [](double d) { return std::pow(d, 3.5); }},
  };
  for (const auto& c : cases) {
    engine.LiveSettings.Perspective.Position = c.P;
    auto set = Build();
    for (int i : {1, 10, 20, 39, 40}) {
      const double depth = 1638.0 * i / 65536;
      // The tolerance is a little more than one fixed-point unit, 1/65536 or about 1.5e-5.
      EXPECT_NEAR(set->Rings[i].Size / 65536.0, c.Curve(depth), 2e-5) << "p " << c.P << " ring " << i;
    }
  }
}

// The last index is held between 1 and 255, whatever the record says, and the vector has one ring
// more than that. Even a count of 0 or less therefore leaves a head and one ring behind it.
TEST_F(RingSetTest, RingCountLimits) {
  struct Case {
    std::int16_t MaxRings;
    std::int32_t LastIndex;
  } cases[] = {{1, 1},     {2, 2},       {200, 200}, {255, 255}, {256, 255},
               {300, 255}, {32767, 255}, {0, 1},     {-1, 1},    {-32768, 1}};
  for (const auto& c : cases) {
    engine.LiveSettings.MaxRings.Position = c.MaxRings;
    auto set = Build();
    EXPECT_EQ(set->LastIndex, c.LastIndex) << c.MaxRings;
    EXPECT_EQ(set->Rings.size(), static_cast<std::size_t>(c.LastIndex) + 1) << c.MaxRings;
  }
}

TEST_F(RingSetTest, MagnificationZeroPutsEveryVertexOnTheCentre) {
  engine.LiveSettings.Magnification.Position = 0;
  auto set = Build();
  for (const TRing& r : set->Rings) {
    EXPECT_EQ(r.Size, 0);
    // A ring with two or more sides has Sides + 1 points to check; with fewer sides only the first
    // point is examined.
    const std::uint16_t count = r.Sides > 1 ? r.Sides + 1 : 1;
    for (std::uint16_t k = 0; k < count; ++k) EXPECT_EQ(r.Points[k], (POINT{319, 239}));
  }
}

// With no weight at all there is nothing to choose from, and PickSides must answer 0 instead of
// drawing from an empty range of sides.
TEST_F(RingSetTest, AllWeightsZeroGiveSinglePoints) {
  for (auto& w : engine.LiveSettings.SideWeights) w.Position = 0;
  auto set = Build();
  for (const TRing& r : set->Rings) EXPECT_EQ(r.Sides, 0);
  EXPECT_EQ(PickSides(engine), 0);
}

TEST_F(RingSetTest, FreshRingsStartBlackAtTheCentre) {
  auto set = Build();
  EXPECT_GE(set->Head->Colour, 0);
  EXPECT_LT(set->Head->Colour, 236 * 65536);
  // The head's colour is a whole palette index, so its fraction bits are zero. The other rings
  // hold -10, which lies outside the palette's 0 to 235.
  EXPECT_EQ(set->Head->Colour & 0xFFFF, 0);
  for (std::size_t i = 0; i < set->Rings.size(); ++i) {
    const TRing& r = set->Rings[i];
    if (i > 0) {
      EXPECT_EQ(r.Colour, FromInt(-10)) << i;
    }
    EXPECT_EQ(r.CentreX, engine.ScreenCentreX);
    EXPECT_EQ(r.CentreY, engine.ScreenCentreY);
    EXPECT_EQ(r.Angle, 0);
    EXPECT_EQ(r.Spin, 0);
    EXPECT_EQ(r.Moved, 0);
    EXPECT_EQ(r.AspectX, FixedOne);  // amplitude 128 of 128, not animated
    EXPECT_EQ(r.AspectY, FixedOne);
  }
  EXPECT_EQ(engine.MouseX, engine.ScreenCentreX);
  EXPECT_EQ(engine.MouseY, engine.ScreenCentreY);
}

// An amplitude is Position over 128: 64 gives 0.5, or 32768, and 32 gives 0.25, or 16384. Build
// also leaves these in the engine.
TEST_F(RingSetTest, AspectFactorsAndSteps) {
  engine.LiveSettings.AspectAmplitudeX.Position = 64;
  engine.LiveSettings.AspectAmplitudeY.Position = 32;
  auto set = Build();
  EXPECT_FALSE(set->AspectAnimated);
  EXPECT_EQ(engine.AmplitudeX, 32768);
  EXPECT_EQ(engine.AmplitudeY, 16384);
  EXPECT_EQ(set->Rings[5].AspectX, 32768);  // not animated: the amplitude itself
  EXPECT_EQ(set->Rings[5].AspectY, 16384);

  // One nonzero frequency switches both axes to the animated formula, so X changes too although
  // its own step stays 0. At phase 0 the X factor is 1 - 0.5 / 2 = 0.75 and the Y factor 1 - 0.25
  // / 2 = 0.875. The Y step is -3 * 8 = -24, which wraps to 65512 in 16 bits.
  engine.LiveSettings.AspectFrequencyY.Position = -3;
  set = Build();
  EXPECT_TRUE(set->AspectAnimated);
  EXPECT_EQ(set->AspectStepX, 0);
  EXPECT_EQ(set->AspectStepY, static_cast<std::uint16_t>(-24));
  EXPECT_EQ(set->AspectPhaseX, 0);
  EXPECT_EQ(set->Rings[5].AspectX, 65536 - 16384);  // 1 - amplitude / 2
  EXPECT_EQ(set->Rings[5].AspectY, 65536 - 8192);
}

// With d = High - Position, a periodic rate is d itself, even when negative. The random rates
// listed match 100 - 50 * Log10(d), rounded: d = 50 gives 15.05, so 15, and d = 96 gives 0.89, so
// 1. For d of 0 or less Log10 returns -150, which makes the rate 100 + 7500 = 7600.
TEST_F(RingSetTest, RateConversions) {
  struct Case {
    std::int16_t High, Position;
    bool Periodic;
    std::int16_t Rate;
  } cases[] = {
      {100, 2, false, 0},   {100, 4, false, 1}, {100, 99, false, 100}, {100, 100, false, 7600}, {100, 50, false, 15},
      {100, 2, true, 98},   {100, 4, true, 96}, {100, 100, true, 0},   {100, 101, false, 7600},  // d < 0
      {100, 101, true, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChangeRate(c.High - c.Position, c.Periodic), c.Rate)
        << c.Position << " of " << c.High << (c.Periodic ? " periodic" : " random");
    // Shape and rotation get the same numbers, so both stored rates can be held against the one
    // ChangeRate result.
    engine.LiveSettings.ShapeFrequency = {2, c.High, c.Position};
    engine.LiveSettings.ShapePeriodic = c.Periodic;
    engine.LiveSettings.RotationChangeFrequency = {2, c.High, c.Position};
    engine.LiveSettings.RotationPeriodic = c.Periodic;
    auto set = Build();
    EXPECT_EQ(set->ShapeRate, c.Rate) << c.Position;
    EXPECT_EQ(set->RotationRate, c.Rate) << c.Position;
    EXPECT_EQ(set->ShapeCounter, 0);
    EXPECT_EQ(set->RotationCounter, 0);
  }
}

TEST_F(RingSetTest, RotationColourAndSpinParameters) {
  engine.LiveSettings.RotationPrecession.Position = -3;
  engine.LiveSettings.RotationFrequency.Position = 30;
  engine.LiveSettings.RotationAmplitude.Position = 50;
  engine.LiveSettings.ColourStepSize.Position = -20;
  engine.NumColours = 100;
  auto set = Build();
  // The settings are scaled on the way in: precession by 8 (-3 to -24), spin frequency by 4 (30 to
  // 120) and spin amplitude by 2 (50 to 100). The colour step of -120000 is about -1.83 palette
  // entries in fixed point.
  EXPECT_EQ(set->Precession, -24 * 65536);
  EXPECT_EQ(set->SpinPhaseStep, 120);
  EXPECT_EQ(set->SpinPhase, 0);
  EXPECT_EQ(set->SpinAmplitude, 100 * 65536);
  EXPECT_EQ(set->SpeedRange, 60);
  EXPECT_EQ(set->ColourStep, -120000);
  EXPECT_EQ(set->ColourCount, 100 * 65536);
  EXPECT_EQ(set->Head->Angle, 0);  // sinusoidal: no random start
}

// The ring set's random draws, in order: one side count per ring, the head's colour,
// then (random rotation) angle, speed factor and speed.
TEST_F(RingSetTest, RandomRotationDrawOrder) {
  engine.LiveSettings.SinusoidalRotation = 0;
  engine.LiveSettings.RandomRotation = 1;
  engine.LiveSettings.MaxRings.Position = 5;
  engine.Random.SeedRandom(99);
  auto set = Build();

  // Replays the build's draws by hand from the same seed. One draw more, fewer or out of place in
  // the constructor would shift all that follow. MaxRings is 5, so six side counts come first, and
  // their range must be the SidesTotal that Build has just set.
  engine.Random.SeedRandom(99);
  for (int i = 0; i <= 5; ++i) engine.Random.RandomInt(engine.SidesTotal);
  const int colour = engine.Random.RandomInt(236);
  const int angle = engine.Random.RandomInt(16384);
  // The factor runs from 8 to 15 and the speed from -30 to 29, since RandomInt(60) stops at 59.
  const int factor = engine.Random.RandomInt(8) + 8;
  const int speed = -30 + engine.Random.RandomInt(60);
  EXPECT_EQ(set->Head->Colour, colour * 65536);
  EXPECT_EQ(set->Head->Angle, angle * 65536);
  EXPECT_EQ(set->Head->Spin, factor * speed * 65536);
}

TEST_F(RingSetTest, RandomSpinsStayWithinTheSpeedRange) {
  engine.LiveSettings.SinusoidalRotation = 0;
  engine.LiveSettings.RandomRotation = 1;
  engine.LiveSettings.MaxRings.Position = 1;
  for (int run = 0; run < 200; ++run) {
    engine.Random.SeedRandom(static_cast<std::uint32_t>(run));
    auto set = Build();
    const int spin = IntPart(set->Head->Spin);
    EXPECT_GE(spin, 15 * -30);
    EXPECT_LE(spin, 15 * 29);
    EXPECT_EQ(set->Head->Spin & 0xFFFF, 0);
    // The unsigned cast turns a negative angle into a huge number, so one comparison checks both
    // ends.
    EXPECT_LT(static_cast<unsigned>(IntPart(set->Head->Angle)), 16384u);
  }
}

// Each block switches the previous motion off before turning the next one on, because the flags
// persist in LiveSettings between builds.
TEST_F(RingSetTest, MotionSetup) {
  auto set = Build();  // no motion: nothing set up
  EXPECT_EQ(set->Damping, 0);

  engine.LiveSettings.NoMotion = 0;
  engine.LiveSettings.FollowMouse = 1;
  set = Build();
  // Mouse following stores the complement of the damping fraction, 65536 - 2540 = 62996. Fluid
  // motion, below, stores the fraction itself, 2540.
  EXPECT_EQ(set->Damping, 65536 - 5 * 65536 / 129);
  EXPECT_NEAR(set->Damping / 65536.0, 0.961, 0.001);

  engine.LiveSettings.FollowMouse = 0;
  engine.LiveSettings.RandomFluidMotion = 1;
  set = Build();
  EXPECT_EQ(set->Damping, 5 * 65536 / 129);
  EXPECT_EQ(set->PeriodX, 0);
  EXPECT_EQ(set->PeriodY, 0);

  engine.LiveSettings.RandomFluidMotion = 0;
  engine.LiveSettings.RandomJumps = 1;
  set = Build();
  EXPECT_EQ(set->PeriodX, 98);

  engine.LiveSettings.RandomJumps = 0;
  engine.LiveSettings.ParametricMotion = 1;
  engine.LiveSettings.ParametricFX.Position = 3;
  engine.LiveSettings.ParametricRX.Position = 5;
  engine.LiveSettings.ParametricSX.Position = 64;
  engine.LiveSettings.ParametricFY.Position = 7;
  engine.LiveSettings.ParametricRY.Position = 11;
  engine.LiveSettings.ParametricSY.Position = 128;
  set = Build();
  // Frequencies are doubled into phase steps, and the scales are Position over 128, so 64 gives
  // 0.5. At phase 0 the cosine is 1 and the sine 0: the head starts at 319 * 1.5 = 478.5 across
  // and at the centre height.
  EXPECT_EQ(set->ParStepX1, 6);
  EXPECT_EQ(set->ParStepX2, 10);
  EXPECT_EQ(set->ParStepY1, 14);
  EXPECT_EQ(set->ParStepY2, 22);
  EXPECT_EQ(set->ParScaleX, 32768);
  EXPECT_EQ(set->ParScaleY, 65536);
  EXPECT_EQ(set->Head->CentreX, 319 * 65536 + 32768 * 319);  // cx (1 + 0.5)
  EXPECT_EQ(set->Head->CentreY, 239 * 65536);                // sin 0 = 0
  EXPECT_EQ(set->Rings[1].CentreX, 319 * 65536);             // only the head is placed
}

TEST_F(RingSetTest, PickSidesFollowsTheDefaultWeights) {
  int counts[11] = {};
  const int draws = 160000;
  for (int i = 0; i < draws; ++i) counts[PickSides(engine)]++;
  // Indexed by side count; the weights add up to 160, so six sides should come up 40 / 160 = 25%
  // of the time. A side count of zero weight must not occur even once.
  const int weights[11] = {0, 0, 0, 10, 20, 30, 40, 30, 20, 10, 0};
  for (int k = 0; k <= 10; ++k) {
    if (weights[k] == 0) {
      EXPECT_EQ(counts[k], 0) << k << " sides";
    } else {
      EXPECT_NEAR(counts[k] / static_cast<double>(draws), weights[k] / 160.0, 0.006) << k << " sides";
    }
  }
}

TEST_F(RingSetTest, PickSidesWithOneWeight) {
  for (int k = 0; k < 10; ++k) {
    TSettings s = BuiltInSettings();
    for (auto& w : s.SideWeights) w.Position = 0;
    // Weight k stands for k + 1 sides, and a negative Position is what gives it weight. With the
    // others at 0, each draw must land on this one.
    s.SideWeights[k].Position = -100;
    engine.BuildSidesTable(s);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(PickSides(engine), k + 1);
  }
}

// Records the dialog never produces, but a stored file may hold. Each must build a sound
// set (the sanitizer build turns any overflow or bad index into a failure).
struct BadRecord {
  const char* What;
  std::function<void(TSettings&)> Spoil;
  std::function<void(const TRingSet&)> Check;
};

TEST_F(RingSetTest, BadRecordsBuildSoundSets) {
  // Used where no particular value is expected and the checks common to all cases are enough.
  const auto none = [](const TRingSet&) {};
  const BadRecord cases[] = {
      {"no rings", [](TSettings& s) { s.MaxRings.Position = 0; }, [](const TRingSet& r) { EXPECT_EQ(r.LastIndex, 1); }},
      {"negative rings", [](TSettings& s) { s.MaxRings.Position = -32768; },
       [](const TRingSet& r) { EXPECT_EQ(r.LastIndex, 1); }},
      {"vanishing High -1",
       [](TSettings& s) {
         s.VanishingPoint = {1, -1, 1};
       },
       [](const TRingSet& r) {  // 1 over a divisor taken as 1: the whole trail at the front
         EXPECT_EQ(r.Rings[0].Size, 239 * 65536);
         EXPECT_EQ(r.Rings[40].Size, 239 * 65536);
       }},
      {"vanishing minimum over -1",
       [](TSettings& s) {
         // The divisor is High + 1, here -1, so the quotient is 32768: one too large for a signed
         // 16-bit number, and in 16.16 too large for 32 bits.
         s.VanishingPoint = {1, -2, -32768};
       },
       none},
      {"magnification High 0",
       [](TSettings& s) {
         // Magnification and the amplitudes divide by High itself, while the vanishing point and
         // the damping divide by High + 1. That is why the zero divisor is reached with High 0
         // here and with High -1 there. Taken as 1, it leaves 1 / 1 times 4, so the radius is 4 *
         // 239 = 956 pixels.
         s.Magnification = {0, 0, 1};
       },
       [](const TRingSet& r) { EXPECT_EQ(r.Rings[40].Size, FixedMul(65520, FixedMul(FromInt(4), FromInt(239)))); }},
      {"magnification huge",
       [](TSettings& s) {
         s.Magnification = {0, 1, 32767};
       },
       none},
      {"perspective High 0",
       [](TSettings& s) {
         s.Perspective = {0, 0, 1};
       },
       none},
      {"perspective extreme negative",
       [](TSettings& s) {
         s.Perspective = {0, 1, -32768};
       },
       none},
      {"perspective extreme positive",
       [](TSettings& s) {
         s.Perspective = {0, 1, 32767};
       },
       none},
      {"amplitude x High 0",
       [](TSettings& s) {
         s.AspectAmplitudeX = {0, 0, 1};
       },
       [](const TRingSet& r) { EXPECT_EQ(r.Engine.AmplitudeX, FixedOne); }},
      {"amplitude y High 0",
       [](TSettings& s) {
         s.AspectAmplitudeY = {0, 0, 3};
       },
       [](const TRingSet& r) { EXPECT_EQ(r.Engine.AmplitudeY, 3 * FixedOne); }},
      {"amplitude -32768 over -1",
       [](TSettings& s) {
         // Again -32768 / -1 = 32768, which does not fit the signed 16-bit range of the settings.
         s.AspectAmplitudeX = {0, -1, -32768};
       },
       none},
      {"animated aspect, huge amplitude",
       [](TSettings& s) {
         s.AspectAmplitudeX = {0, 1, 32767};
         // Multiplied by 8 this is 262136, which wraps to 65528 in a 16-bit phase step.
         s.AspectFrequencyX.Position = 32767;
       },
       none},
      {"parametric scales High 0",
       [](TSettings& s) {
         s.NoMotion = 0;
         s.ParametricMotion = 1;
         s.ParametricSX = {0, 0, 1};
         s.ParametricSY = {0, 0, 1};
       },
       [](const TRingSet& r) {
         EXPECT_EQ(r.ParScaleX, FixedOne);
         EXPECT_EQ(r.ParScaleY, FixedOne);
         // The scale is 1.0 and the cosine at phase 0 is 1, so the offset equals the centre: 319 +
         // 319 = 638.
         EXPECT_EQ(r.Head->CentreX, 2 * 319 * 65536);
       }},
      {"parametric extremes",
       [](TSettings& s) {
         s.NoMotion = 0;
         s.ParametricMotion = 1;
         // A scale of 32767 times 319 pixels is over ten million, far beyond the 32767 that a
         // 32-bit 16.16 value can hold.
         s.ParametricSX = {0, 1, 32767};
         s.ParametricFX.Position = -32768;
       },
       none},
      {"damping High -1 (follow)",
       [](TSettings& s) {
         s.NoMotion = 0;
         s.FollowMouse = 1;
         s.MotionDamping = {0, -1, 1};
       },
       [](const TRingSet& r) { EXPECT_EQ(r.Damping, 0); }},
      {"damping High -1 (fluid)",
       [](TSettings& s) {
         s.NoMotion = 0;
         s.RandomFluidMotion = 1;
         s.MotionDamping = {0, -1, 1};
       },
       [](const TRingSet& r) { EXPECT_EQ(r.Damping, FixedOne); }},
      {"damping -32768 over -1",
       [](TSettings& s) {
         s.NoMotion = 0;
         s.RandomFluidMotion = 1;
         s.MotionDamping = {0, -2, -32768};
       },
       none},
      {"max speed below min speed",
       [](TSettings& s) {
         s.SinusoidalRotation = 0;
         s.RandomRotation = 1;
         s.MaxSpeed.Position = -30;
         s.MinSpeed.Position = 30;
       },
       [](const TRingSet& r) {
         // The range would be -60 and is held at 0. RandomInt(0) returns 0, so the speed is
         // exactly the minimum, 30, and the spin is 30 times a factor of 8 to 15: 240 to 450.
         EXPECT_EQ(r.SpeedRange, 0);
         const int spin = IntPart(r.Head->Spin);
         EXPECT_EQ(spin % 30, 0);
         EXPECT_GE(spin, 8 * 30);
         EXPECT_LE(spin, 15 * 30);
       }},
      {"speed range beyond 16 bits",
       [](TSettings& s) {
         s.SinusoidalRotation = 0;
         s.RandomRotation = 1;
         s.MaxSpeed.Position = 32767;
         s.MinSpeed.Position = -32768;
       },
       [](const TRingSet& r) { EXPECT_EQ(r.SpeedRange, 32767); }},
      {"frequencies far outside their ranges",
       [](TSettings& s) {
         // High - Position is 65535 here and -65535 on the next line, so neither difference fits
         // in 16 bits.
         s.ShapeFrequency = {2, 32767, -32768};
         s.RotationChangeFrequency = {2, -32768, 32767};
         s.JumpFrequency = {2, 32767, -32768};
         s.RotationPrecession.Position = 32767;
         s.RotationAmplitude.Position = -32768;
         s.RotationFrequency.Position = 32767;
         s.ColourStepSize.Position = -32768;
       },
       none},
      {"positive side weights",
       [](TSettings& s) {
         // These weights have the opposite sign to usable ones. The side count may then be
         // anything, as long as it does not exceed 10.
         for (auto& w : s.SideWeights) w.Position = 32767;
       },
       [](const TRingSet& r) {
         for (const TRing& ring : r.Rings) EXPECT_LE(ring.Sides, 10);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    // Starting again from the built-in record keeps one case's damage out of the next.
    engine.LiveSettings = BuiltInSettings();
    c.Spoil(engine.LiveSettings);
    auto set = Build();
    // These come before Check because several checks index fixed rings, such as Rings[40], and a
    // failed ASSERT stops the test first.
    ASSERT_GE(set->LastIndex, 1);
    ASSERT_LE(set->LastIndex, 255);
    ASSERT_EQ(set->Rings.size(), static_cast<std::size_t>(set->LastIndex) + 1);
    c.Check(*set);
  }
}

TEST_F(RingSetTest, NoPaletteColours) {
  // With an empty palette the head's draw is RandomInt(0), which gives colour 0.
  engine.NumColours = 0;
  auto set = Build();
  EXPECT_EQ(set->Head->Colour, 0);
  EXPECT_EQ(set->ColourCount, 0);
}

// Any 298 bytes at all, on a few screen sizes: the build never misbehaves.
TEST_F(RingSetTest, RandomRecordsBuild) {
  // The builds draw from this same generator, so a record depends on all the builds before it. The
  // fixed seed still makes the whole run repeatable, but one record cannot be recreated from its
  // run number alone.
  engine.Random.SeedRandom(2718);
  const int screens[][2] = {{640, 480}, {1, 1}, {0, 0}, {1920, 1080}};
  for (int run = 0; run < 400; ++run) {
    // The bytes go straight over the record in place, so flags and positions can take values that
    // no ordinary assignment in these tests gives them.
    auto* bytes = reinterpret_cast<std::uint8_t*>(&engine.LiveSettings);
    for (std::size_t i = 0; i < sizeof(TSettings); ++i) bytes[i] = static_cast<std::uint8_t>(engine.Random.RandomInt(256));
    // The sizes take turns, 100 records each. Among them are a one-pixel screen and an empty one,
    // where the radius has no room to be positive.
    engine.SetScreenGeometry(screens[run % 4][0], screens[run % 4][1]);
    engine.NumColours = engine.Random.RandomInt(65535);
    auto set = Build();
    ASSERT_GE(set->LastIndex, 1);
    ASSERT_LE(set->LastIndex, 255);
    ASSERT_EQ(set->Rings.size(), static_cast<std::size_t>(set->LastIndex) + 1);
  }
}

}  // namespace
