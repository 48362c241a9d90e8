// Presenting a fully changed screen: composing the top-level surfaces and looking every
// pixel's colour up on the CPU (the fallback presenter's work), and the same frame through
// the GL presenter where a context can be had.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "platform/backend/ColourScreen.h"
#include "bench/GlPath.h"

namespace {

// The desktop and one full-screen window drawn with every index, as the main program's
// screen is.
struct Screen {
  Surface desktop, window;
  Scene scene;
  Screen(int w, int h) : desktop(w, h), window(w, h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) window.Row(y)[x] = static_cast<std::uint8_t>(x + y);
    scene.width = w;
    scene.height = h;
    scene.palette = &TheHardwarePalette();
    scene.layers = {SceneLayer{&desktop, 0, 0, 1}, SceneLayer{&window, 0, 0, 2}};
  }
};

void CpuPresent(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ColourTable colours;
  std::vector<std::uint8_t> indices;
  std::vector<std::uint32_t> pixels;
  for (auto _ : state) {
    screen.window.MarkAllDirty();
    ComposeToColours(screen.scene, colours, indices, pixels);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(CpuPresent)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

// The same through the CPU presenter's screen: every pixel's index changes each frame,
// so everything is compared, stored, looked up and sent.
void CpuPresentChanged(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ColourScreen colours;
  colours.Update(screen.scene, TheHardwarePalette());
  for (auto _ : state) {
    state.PauseTiming();  // the change itself is not the presenter's
    for (std::uint8_t& p : screen.window.Pixels) ++p;
    screen.window.MarkAllDirty();
    state.ResumeTiming();
    benchmark::DoNotOptimize(colours.Update(screen.scene, TheHardwarePalette()).size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(CpuPresentChanged)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);

void GlPresent(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  auto gl = OpenGlPath(state, w, h, state.range(2));  // as FramePresentGl's `path`
  if (!gl) return;
  Screen screen(w, h);
  for (auto _ : state) {
    screen.window.MarkAllDirty();  // every row uploaded again
    ++TheHardwarePalette().Version;
    gl->DrawAndFinish(screen.scene);
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(GlPresent)
    ->ArgNames({"width", "height", "path"})
    ->ArgsProduct({{1920}, {1080}, {0, 1, 2}})
    ->ArgsProduct({{3840}, {2160}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A small change on a still 4K screen (a square of `side` pixels redrawn each frame, as a
// dialog's control or the about box's sphere is), swapped whole or copied in part
// (`copy`), as the real presenter presents. The CPU column is the main thread's.
void GlSmallChange(benchmark::State& state) {
  const int side = static_cast<int>(state.range(2));
  auto gl = OpenGlPath(state, 3840, 2160, state.range(0), state.range(1) != 0);
  if (!gl) return;
  Screen screen(3840, 2160);
  gl->Present(screen.scene);
  int frame = 0;
  for (auto _ : state) {
    for (int y = 1000; y < 1000 + side; ++y)
      std::fill_n(screen.window.Row(y) + 1800, side, static_cast<std::uint8_t>(++frame));
    screen.window.MarkDirtyRect(1800, 1000, 1800 + side - 1, 1000 + side - 1);
    gl->Present(screen.scene);
  }
}
BENCHMARK(GlSmallChange)
    ->ArgNames({"path", "copy", "side"})
    ->ArgsProduct({{0, 2}, {0, 1}, {8, 256}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
