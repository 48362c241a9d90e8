// One frame of the about box's sphere: clear the frame, advance the animation and render
// it, as the about box does on every tick. Compare the two pictures within one run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "about/AboutPicture.h"
#include "about/SphereRenderer.h"
#include "engine/FixedMath.h"

namespace {

// Every cell lit: the most points a frame can hold.
void FullPicture() { AboutPicture.fill(1); }

// A line of text: 8-pixel character cells stored column by column, about a third of the
// cells lit, on the first 320 rows; the rest of the band is dark.
void BannerPicture() {
  AboutPicture.fill(0);
  std::uint32_t bits = 0x2545F491u;
  for (int row = 0; row < 320; ++row) {
    if (row % 8 == 7) continue;  // the gap between characters
    for (int cell = 1; cell < 7; ++cell) {
      bits = bits * 1664525u + 1013904223u;
      AboutPicture[static_cast<std::size_t>(row * 8 + cell)] = (bits >> 28) < 6 ? 1 : 0;
    }
  }
}

void SphereFrame(benchmark::State& bench, void (*makePicture)()) {
  const bool built = CosineTable == nullptr;
  if (built) BuildTables();
  const auto savedPicture = AboutPicture;
  makePicture();
  std::vector<std::uint8_t> frame(FrameBytes, 0);
  SetupSphere(235, frame.data());
  TAnimationState state;
  state.WobblePhase = 2048;
  state.BreathPhase = 4097;
  state.SpinRate = 8;
  state.BreathRate = 10;
  state.ScrollRate = 1;
  state.WobbleRate = 8;
  for (auto _ : bench) {
    state.FrameCount = static_cast<std::uint16_t>((state.FrameCount + 1) & 0x7FFF);
    std::fill(frame.begin(), frame.end(), std::uint8_t{0});
    AdvanceAnimation(state);
    benchmark::DoNotOptimize(frame.data());
    benchmark::ClobberMemory();
  }
  bench.counters["frames/s"] = benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
  FramePixels = nullptr;
  AboutPicture = savedPicture;
  if (built) FreeTables();
}

BENCHMARK_CAPTURE(SphereFrame, FullPicture, &FullPicture);
BENCHMARK_CAPTURE(SphereFrame, BannerPicture, &BannerPicture);

}  // namespace
