// The main program's frame for the presenting benchmarks: a trail of rings drawn into a
// full-screen surface over a desktop layer, with a colour wheel in the palette's animated
// entries, which a step may rotate as colour cycling does at the default speed.
#pragma once

#include <algorithm>
#include <memory>

#include "engine/EngineState.h"
#include "engine/Random.h"
#include "engine/RingSet.h"
#include "platform/backend/Compose.h"
#include "platform/gdi/Gdi.h"

struct RingScreen {
  int width, height;
  Surface desktop, window;
  Scene scene;
  TEngineState engine;
  std::unique_ptr<TRingSet> set;

  // `moving`: every ring erased and redrawn each frame; else the built-in preset's motion.
  RingScreen(int rings, int w, bool moving = true)
      : width(w), height(w * 9 / 16), desktop(width, height), window(width, height) {
    BuildTables();
    engine.Random.SeedRandom(7);
    engine.LiveSettings = BuiltInSettings();
    engine.LiveSettings.MaxRings = {1, 255, static_cast<std::int16_t>(rings)};
    if (moving) {
      engine.LiveSettings.NoMotion = 0;
      engine.LiveSettings.RandomFluidMotion = 1;
    }
    engine.NumColours = 236;
    engine.SetScreenGeometry(width, height);
    engine.BuildSidesTable(engine.LiveSettings);
    engine.CurrentDC = CreateSurfaceDC(&window, 0, 0, RECT{0, 0, width, height});
    for (int i = 0; i < 256; ++i) engine.PenTable[i] = CreatePen(PS_SOLID, 1, PALETTEINDEX(static_cast<std::uint16_t>(i)));
    HardwarePalette& p = TheHardwarePalette();  // a colour wheel in the animated entries
    for (int i = 10; i < 246; ++i)
      p.Entries[i] = PALETTEENTRY{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                  static_cast<std::uint8_t>(i * 7), 0};
    ++p.Version;
    set = std::make_unique<TRingSet>(engine);
    for (int i = 0; i < 300; ++i) set->Step();
    scene.width = width;
    scene.height = height;
    scene.palette = &TheHardwarePalette();
    scene.layers = {SceneLayer{&desktop, 0, 0, 1}, SceneLayer{&window, 0, 0, 2}};
  }
  ~RingScreen() {
    for (HPEN& pen : engine.PenTable) DeleteObject(pen);
    DeleteSurfaceDC(engine.CurrentDC);
    FreeTables();
  }
  // One idle step's drawing and palette work.
  void Step(bool animate) {
    set->Step();
    if (animate) RotatePalette();
  }
  static void RotatePalette() {
    HardwarePalette& p = TheHardwarePalette();
    std::rotate(p.Entries.begin() + 10, p.Entries.begin() + 11, p.Entries.begin() + 246);
    ++p.Version;
  }
};
