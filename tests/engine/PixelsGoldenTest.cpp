// The screen after many frames, for records that reach every branch of the step, as a
// hash: the engine's arithmetic and drawing must not change by a single pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>

#include "engine/EngineState.h"
#include "engine/Random.h"
#include "engine/RingSet.h"
#include "platform/gdi/Gdi.h"

namespace {

struct TCase {
  const char* Name;
  void (*Edit)(TSettings&);
  std::uint64_t Expected;
};

void Motion(TSettings& s, int which) {
  s.NoMotion = which == 0;
  s.FollowMouse = which == 1;
  s.RandomFluidMotion = which == 2;
  s.RandomJumps = which == 3;
  s.ParametricMotion = which == 4;
}

std::uint64_t Hash(const std::vector<std::uint8_t>& pixels, std::uint64_t h = 1469598103934665603ull) {
  for (std::uint8_t p : pixels) h = (h ^ p) * 1099511628211ull;
  return h;
}

// One record on its own engine state and surface, stepped frame by frame.
struct TScreenRun {
  explicit TScreenRun(const TSettings& record) {
    engine.LiveSettings = record;
    engine.SetScreenGeometry(320, 200);
    engine.NumColours = 200;
    engine.Random.SeedRandom(77);
    engine.Random.SetRan1Seed(-5);
    surface.Resize(320, 200, 0);
    engine.CurrentDC = CreateSurfaceDC(&surface, 0, 0, RECT{0, 0, 320, 200});
    for (int i = 0; i < 256; ++i)
      engine.PenTable[i] =
          CreatePen(record.DottedLines ? PS_DOT : PS_SOLID, 1, PALETTEINDEX(static_cast<std::uint16_t>(i)));
    engine.BuildSidesTable(engine.LiveSettings);
    set = std::make_unique<TRingSet>(engine);
  }
  ~TScreenRun() {
    set.reset();
    for (HPEN& pen : engine.PenTable) DeleteObject(pen);
    DeleteSurfaceDC(engine.CurrentDC);
  }
  // Frame f: the mouse moves (for "Follow mouse"), one step; every 50th frame goes into
  // the hash, and after the last one a full redraw.
  void Frame(int f) {
    engine.MouseX = FromInt((f * 7) % 320);
    engine.MouseY = FromInt((f * 3) % 200);
    set->Step();
    if (f % 50 == 49) hash = Hash(surface.Pixels, hash);
  }
  std::uint64_t Finish() {
    set->Redraw(engine.CurrentDC);
    return Hash(surface.Pixels, hash);
  }

  TEngineState engine;
  Surface surface;
  std::unique_ptr<TRingSet> set;
  std::uint64_t hash = 1469598103934665603ull;
};

constexpr int Frames = 400;

const TCase Cases[] = {
    {"BuiltIn", [](TSettings&) {}, 0x209f58b605b52984ull},
    {"FollowMouse", [](TSettings& s) { Motion(s, 1); }, 0x885be2e062ce0b40ull},
    {"FluidGaussian", [](TSettings& s) { Motion(s, 2); }, 0x2c1540f18e921c7full},
    {"FluidUniform", [](TSettings& s) { Motion(s, 2); s.GaussianTargets = 0; s.UniformTargets = 1; }, 0xb71de4db9130315dull},
    {"JumpsGaussian", [](TSettings& s) { Motion(s, 3); s.JumpFrequency.Position = 90; }, 0x521480b8bd77fedaull},
    {"JumpsUniformVertices",
     [](TSettings& s) {
       Motion(s, 3);
       s.UniformTargets = 1;
       s.JustVertices = 1;
       s.SolidLines = 0;
     },
     0x9919bb5619ee9dc9ull},
    {"ParametricAspect",
     [](TSettings& s) {
       Motion(s, 4);
       s.ParametricFX.Position = 5;
       s.ParametricRX.Position = 3;
       s.ParametricSX.Position = 100;
       s.ParametricFY.Position = 7;
       s.ParametricRY.Position = 2;
       s.ParametricSY.Position = 90;
       s.AspectFrequencyX.Position = 9;
       s.AspectFrequencyY.Position = -4;
     },
     0x359ffb574f407268ull},
    {"RandomRotationDotted",
     [](TSettings& s) {
       Motion(s, 2);
       s.SinusoidalRotation = 0;
       s.RandomRotation = 1;
       s.RotationPeriodic = 1;
       s.RotationRandom = 0;
       s.RotationChangeFrequency.Position = 80;
       s.ShapePeriodic = 1;
       s.ShapeRandom = 0;
       s.ShapeFrequency.Position = 90;
       s.SolidLines = 0;
       s.DottedLines = 1;
       s.RubOut = 0;
       s.SyncAll = 0;
       s.InOut = 0;
       s.MaxRings.Position = 120;
       s.Perspective.Position = -60;
       s.VanishingPoint.Position = 30;
       s.ColourStepSize.Position = -37;
     },
     0x2383f428e7c6bb56ull},
};

TSettings RecordOf(const TCase& c) {
  TSettings s = BuiltInSettings();
  c.Edit(s);
  return s;
}

class PixelsGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildTables(); }
  void TearDown() override { FreeTables(); }
};

TEST_F(PixelsGoldenTest, TheScreenAfterManyFramesIsUnchanged) {
  for (const TCase& c : Cases) {
    TScreenRun run(RecordOf(c));
    for (int f = 0; f < Frames; ++f) run.Frame(f);
    EXPECT_EQ(run.Finish(), c.Expected) << c.Name;
  }
}

// Two ring sets with different records, each on its own engine state, stepped turn about
// in one process: each screen is the one it gives alone.
TEST_F(PixelsGoldenTest, TwoRingSetsSteppedInTurnEachGiveTheirOwnPixels) {
  const std::size_t count = std::size(Cases);
  for (std::size_t k = 0; k < count; ++k) {
    const TCase& a = Cases[k];
    const TCase& b = Cases[(k + 3) % count];
    TScreenRun first(RecordOf(a)), second(RecordOf(b));
    for (int f = 0; f < Frames; ++f) {
      first.Frame(f);
      second.Frame(f);
    }
    EXPECT_EQ(first.Finish(), a.Expected) << a.Name << " beside " << b.Name;
    EXPECT_EQ(second.Finish(), b.Expected) << b.Name << " beside " << a.Name;
  }
}

}  // namespace
