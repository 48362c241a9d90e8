// Engine start-up costs: building the tables, and building a full ring set.
#include <benchmark/benchmark.h>

#include "engine/EngineState.h"
#include "engine/FixedMath.h"
#include "engine/Random.h"
#include "engine/RingSet.h"

namespace {

void BM_BuildTables(benchmark::State& state) {
  for (auto _ : state) {
    BuildTables();
    benchmark::DoNotOptimize(SigmoidTable[16383]);
  }
  FreeTables();
}
BENCHMARK(BM_BuildTables)->Unit(benchmark::kMillisecond);

// 255 rings (the cap) on a 1920 x 1080 screen; the argument is the perspective, which
// chooses between the straight and the curved depth-to-size path.
void BM_BuildRingSet255(benchmark::State& state) {
  BuildTables();
  TEngineState engine;
  engine.LiveSettings = BuiltInSettings();
  engine.LiveSettings.MaxRings = {1, 255, 255};
  engine.LiveSettings.Perspective.Position = static_cast<std::int16_t>(state.range(0));
  engine.SetScreenGeometry(1920, 1080);
  engine.BuildSidesTable(engine.LiveSettings);
  engine.NumColours = 236;
  engine.Random.SeedRandom(1);
  for (auto _ : state) {
    TRingSet set(engine);
    benchmark::DoNotOptimize(set.Rings.data());
  }
  state.SetItemsProcessed(state.iterations() * 256);
  FreeTables();
}
BENCHMARK(BM_BuildRingSet255)->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace
