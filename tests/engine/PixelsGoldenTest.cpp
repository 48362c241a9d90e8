// The screen after many frames, for records that reach every branch of the step, as a
// hash: the engine's arithmetic and drawing must not change by a single pixel.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/EngineInputs.h"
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

std::uint64_t RunAlone(const TSettings& record, int frames) {
  BuildTables();
  LiveSettings = record;
  SetScreenGeometry(320, 200);
  NumColours = 200;
  SeedRandom(77);
  SetRan1Seed(-5);
  ClearGaussianSpare();
  Surface surface;
  surface.Resize(320, 200, 0);
  CurrentDC = CreateSurfaceDC(&surface, 0, 0, RECT{0, 0, 320, 200});
  for (int i = 0; i < 256; ++i)
    PenTable[i] = CreatePen(record.DottedLines ? PS_DOT : PS_SOLID, 1, PALETTEINDEX(static_cast<std::uint16_t>(i)));
  BuildSidesTable(LiveSettings);
  auto set = std::make_unique<TRingSet>();
  std::uint64_t h = 1469598103934665603ull;
  for (int f = 0; f < frames; ++f) {
    MouseX = FromInt((f * 7) % 320);
    MouseY = FromInt((f * 3) % 200);
    set->Step();
    if (f % 50 == 49) h = Hash(surface.Pixels, h);
  }
  set->Redraw(CurrentDC);
  h = Hash(surface.Pixels, h);
  for (HPEN& pen : PenTable) {
    DeleteObject(pen);
    pen = HPEN();
  }
  DeleteSurfaceDC(CurrentDC);
  CurrentDC = HDC();
  FreeTables();
  return h;
}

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

TEST(PixelsGoldenTest, TheScreenAfterManyFramesIsUnchanged) {
  for (const TCase& c : Cases) {
    TSettings s = BuiltInSettings();
    c.Edit(s);
    EXPECT_EQ(RunAlone(s, 400), c.Expected) << c.Name;
  }
}

}  // namespace
