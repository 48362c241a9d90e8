// One animation frame (the trail shift with erasing and drawing, then the head's step)
// on an indexed surface, for 40 and 255 rings on a 1080p and a 4K screen.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/EngineState.h"
#include "engine/Random.h"
#include "engine/RingSet.h"
#include "platform/gdi/Gdi.h"

namespace {

void FrameStep(benchmark::State& state) {
  const int rings = static_cast<int>(state.range(0));
  const int width = static_cast<int>(state.range(1)), height = width * 9 / 16;
  BuildTables();
  TEngineState engine;
  engine.Random.SeedRandom(7);
  engine.LiveSettings = BuiltInSettings();
  engine.LiveSettings.MaxRings = {1, 255, static_cast<std::int16_t>(rings)};
  engine.LiveSettings.NoMotion = 0;
  engine.LiveSettings.RandomFluidMotion = 1;  // a moving figure: every ring is erased and redrawn
  engine.NumColours = 236;
  engine.SetScreenGeometry(width, height);
  engine.BuildSidesTable(engine.LiveSettings);
  Surface surface(width, height);
  engine.CurrentDC = CreateSurfaceDC(&surface, 0, 0, RECT{0, 0, width, height});
  for (int i = 0; i < 256; ++i) engine.PenTable[i] = CreatePen(PS_SOLID, 1, PALETTEINDEX(static_cast<std::uint16_t>(i)));
  auto set = std::make_unique<TRingSet>(engine);
  for (int i = 0; i < 300; ++i) set->Step();  // past the start, with the whole trail coloured
  for (auto _ : state) {
    set->Step();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
  for (HPEN& pen : engine.PenTable) DeleteObject(pen);
  DeleteSurfaceDC(engine.CurrentDC);
  FreeTables();
}
BENCHMARK(FrameStep)->Args({40, 1920})->Args({255, 1920})->Args({40, 3840})->Args({255, 3840});

}  // namespace
