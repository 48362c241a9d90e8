// The engine on a real drawing surface: tables built, and an engine state with the
// built-in settings in force on a 640 x 480 screen, 236 colours, 256 solid pens and a DC
// that the engine draws on.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineState.h"
#include "engine/Random.h"
#include "engine/RingSet.h"
#include "platform/gdi/Gdi.h"

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr std::uint8_t Blank = 99;  // what the surface holds before drawing

  void SetUp() override {
    BuildTables();
    engine.SetScreenGeometry(640, 480);
    engine.NumColours = 236;
    engine.Random.SeedRandom(2024);
    surface.Resize(640, 480, Blank);
    engine.CurrentDC = CreateSurfaceDC(&surface, 0, 0, RECT{0, 0, 640, 480});
    ASSERT_TRUE(engine.CurrentDC);
    MakePens(PS_SOLID);
  }
  void TearDown() override {
    for (HPEN& pen : engine.PenTable) {
      DeleteObject(pen);
      pen = HPEN();
    }
    DeleteSurfaceDC(engine.CurrentDC);
    FreeTables();
  }

  void MakePens(int style) {
    for (int i = 0; i < 256; ++i) {
      DeleteObject(engine.PenTable[i]);
      engine.PenTable[i] = CreatePen(style, 1, PALETTEINDEX(static_cast<std::uint16_t>(i)));
    }
  }
  // Builds a ring set from the state's LiveSettings, as the main window does.
  std::unique_ptr<TRingSet> Build() {
    engine.BuildSidesTable(engine.LiveSettings);
    return std::make_unique<TRingSet>(engine);
  }
  int Count(std::uint8_t index) const {
    int n = 0;
    for (std::uint8_t p : surface.Pixels) n += p == index;
    return n;
  }

  TEngineState engine;
  Surface surface;
};
