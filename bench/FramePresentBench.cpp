// The main program's frame pattern: one frame of 40 rings drawn into a full-screen
// surface over the desktop, the palette rotated (as colour cycling does every step at the
// default speed) or left alone, then presented: through the CPU presenter's work
// (`ColourScreen`: recompose what changed, recolour what the palette moved) or, for
// comparison, the whole-screen compose and lookup that it replaced; and through the GL
// presenter where an offscreen context can be had.
//   Args: rings, screen width, palette animating (0/1), path (0 whole screen, 1 changed part)
// "sent%" is the share of the screen the presenter passes on to the texture; the GL case
// counts its uploads per frame and the tile rows they cover.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "platform/backend/ColourScreen.h"
#include "platform/backend/GroupRects.h"
#include "platform/backend/x11/ShmPresenter.h"
#include "bench/FloorStore.h"
#include "bench/GlPath.h"
#include "bench/RingScreen.h"
#include "platform/gdi/Gdi.h"

namespace {

void FramePresentCpu(benchmark::State& state) {
  RingScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const bool animate = state.range(2) != 0, changedOnly = state.range(3) != 0;
  ColourScreen colours;
  ColourTable table;
  std::vector<std::uint8_t> indices;
  std::vector<std::uint32_t> pixels;
  double looked = 0;
  for (auto _ : state) {
    screen.Step(animate);
    if (changedOnly) {
      for (const RECT& r : colours.Update(screen.scene, TheHardwarePalette()))
        looked += static_cast<double>(r.right - r.left) * (r.bottom - r.top);
      benchmark::DoNotOptimize(colours.Colours());
    } else {
      ComposeToColours(screen.scene, table, indices, pixels);
      for (SceneLayer& l : screen.scene.layers) const_cast<Surface*>(l.surface)->ClearDirty();
      looked += static_cast<double>(screen.width) * screen.height;
      benchmark::DoNotOptimize(pixels.data());
    }
  }
  state.counters["sent%"] = 100 * looked / (static_cast<double>(state.iterations()) * screen.width * screen.height);
}
BENCHMARK(FramePresentCpu)
    ->ArgNames({"rings", "width", "animate", "changed"})
    ->Args({40, 3840, 1, 0})
    ->Args({40, 3840, 1, 1})
    ->Args({40, 3840, 0, 0})
    ->Args({40, 3840, 0, 1})
    ->Args({40, 1920, 1, 0})
    ->Args({40, 1920, 1, 1})
    ->Unit(benchmark::kMillisecond);

// The default preset's frame (the rings turn, the trail moves on) with the palette
// rotating, through the CPU path.
void PresetFrameCpu(benchmark::State& state) {
  RingScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  ColourScreen colours;
  double sent = 0;
  colours.Update(screen.scene, TheHardwarePalette());
  for (auto _ : state) {
    screen.Step(true);
    for (const RECT& r : colours.Update(screen.scene, TheHardwarePalette())) sent += double(r.Width()) * r.Height();
  }
  state.counters["sent%"] = 100 * sent / (double(state.iterations()) * screen.width * screen.height);
}
BENCHMARK(PresetFrameCpu)
    ->ArgNames({"rings", "width"})
    ->Args({40, 1920})
    ->Args({40, 3840})
    ->Args({255, 3840})
    ->Unit(benchmark::kMillisecond);

// The least that any presenter writing colours on the CPU must do for the same frame: the
// drawing, then the stores of FloorStore.h. What separates PresetFrameCpu from this is all
// that a faster presenter could still win.
void PresetFrameFloor(benchmark::State& state) {
  RingScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  Surface& s = screen.window;
  FloorStore floor(s);
  std::uint32_t colour = 1;
  double stored = 0;
  s.ClearDirty();
  for (auto _ : state) {
    screen.Step(true);
    stored += static_cast<double>(floor.Store(s, ++colour));
    benchmark::DoNotOptimize(floor.out.data());
  }
  state.counters["stored%"] = 100 * stored / (double(state.iterations()) * s.Width * s.Height);
}
BENCHMARK(PresetFrameFloor)
    ->ArgNames({"rings", "width"})
    ->Args({40, 1920})
    ->Args({40, 3840})
    ->Args({255, 3840})
    ->Unit(benchmark::kMillisecond);

// Only the colours move: a palette step over a still picture of rings.
void PaletteStepCpu(benchmark::State& state) {
  RingScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  ColourScreen colours;
  double sent = 0;
  colours.Update(screen.scene, TheHardwarePalette());
  for (auto _ : state) {
    RingScreen::RotatePalette();
    for (const RECT& r : colours.Update(screen.scene, TheHardwarePalette())) sent += double(r.Width()) * r.Height();
  }
  state.counters["sent%"] = 100 * sent / (double(state.iterations()) * screen.width * screen.height);
}
BENCHMARK(PaletteStepCpu)
    ->ArgNames({"rings", "width"})
    ->Args({40, 3840})
    ->Args({255, 3840})
    ->Unit(benchmark::kMillisecond);

// Through the GL presenter: `path` 0 uploads the changed spans straight from the
// surfaces, 1 through its mapped upload buffers (where the context has buffer storage),
// 2 uploads nothing (the shader reads the surfaces' own memory, where the driver can);
// `swap` 0 waits for the frame with glFinish, 1 swaps as the real presenter does (its
// wait for the frame, if any, is the driver's). The CPU column is the main thread's, the
// ring drawing included; `presentMs` is the main thread's CPU in the presenter alone.
void FramePresentGl(benchmark::State& state) {
  const int w = static_cast<int>(state.range(1));
  const bool swap = state.range(4) != 0;
  auto gl = OpenGlPath(state, w, w * 9 / 16, state.range(3));
  if (!gl) return;
  RingScreen screen(static_cast<int>(state.range(0)), w);
  const bool animate = state.range(2) != 0;
  gl->DrawAndFinish(screen.scene);
  double presenting = 0;
  for (auto _ : state) {
    screen.Step(animate);
    const double start = ThreadCpuMs();
    if (swap)
      gl->Present(screen.scene);
    else
      gl->DrawAndFinish(screen.scene);
    presenting += ThreadCpuMs() - start;
  }
  state.counters["presentMs"] = presenting / static_cast<double>(state.iterations());
  // Untimed: how many uploads a frame takes, and how many tile rows (one upload each
  // before runs of rows were joined).
  std::vector<UploadRun> runs;
  double rows = 0;
  constexpr int Counted = 50;
  for (int i = 0; i < Counted; ++i) {
    screen.Step(animate);
    AppendDirtyRuns(screen.window, runs);
    gl->DrawAndFinish(screen.scene);
  }
  for (const UploadRun& r : runs) rows += (r.h + Surface::TileHeight - 1) / Surface::TileHeight;
  state.counters["uploads"] = static_cast<double>(runs.size()) / Counted;
  state.counters["tileRows"] = rows / Counted;
}
BENCHMARK(FramePresentGl)
    ->ArgNames({"rings", "width", "animate", "path", "swap"})
    ->ArgsProduct({{40}, {3840}, {1}, {0, 1, 2}, {0, 1}})
    ->ArgsProduct({{40}, {3840}, {0}, {0, 2}, {1}})
    ->Args({40, 1920, 1, 0, 0})
    ->Args({40, 1920, 1, 1, 0})
    ->Args({40, 1920, 1, 2, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

namespace {

// What the X11 presenter sends per frame for a block size of its clip list
// (GroupRects.h), on the default preset's frames (or moving rings) with the palette
// rotating: the rectangles, their pixels, and the X server's time they would cost at its
// measured charge (ShmPresenter::ServerCharge; tools/x11-charge), beside the written
// 64 x 8 tiles' (`tilesUs`). The timed part is the presenter's work: the colours and the
// clip list. Args: rings, width, moving, block across (groups of 8), rows, bridged blocks.
void SendRegion(benchmark::State& state) {
  RingScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  const GroupBlock block{static_cast<int>(state.range(3)), static_cast<int>(state.range(4)),
                         static_cast<int>(state.range(5))};
  ColourScreen colours;
  std::vector<RECT> rects;
  double count = 0, pixels = 0, written = 0, charge = 0, tiles = 0;
  colours.Update(screen.scene, TheHardwarePalette());
  for (auto _ : state) {
    screen.Step(true);
    const std::vector<RECT>& tileRects = colours.Update(screen.scene, TheHardwarePalette());
    rects.clear();
    AppendGroupRects(colours.WrittenGroups(), colours.GroupsPerRow(), screen.width, screen.height, block, rects);
    state.PauseTiming();
    count += static_cast<double>(rects.size());
    pixels += static_cast<double>(PixelsIn(rects));
    written += static_cast<double>(colours.WrittenPixels());
    charge += ShmPresenter::ServerCharge(rects);
    tiles += ShmPresenter::ServerCharge(tileRects);
    state.ResumeTiming();
  }
  const double frames = static_cast<double>(state.iterations()), screenPixels = double(screen.width) * screen.height;
  state.counters["rects"] = count / frames;
  state.counters["written%"] = 100 * written / (frames * screenPixels);
  state.counters["sent%"] = 100 * pixels / (frames * screenPixels);
  state.counters["xUs"] = charge / frames / 1000;
  state.counters["tilesUs"] = tiles / frames / 1000;
}
BENCHMARK(SendRegion)
    ->ArgNames({"rings", "width", "moving", "across", "rows", "bridged"})
    ->ArgsProduct({{40}, {1920, 3840}, {0}, {1, 2, 4}, {1, 2, 4, 8}, {0, 1, 2}})
    ->Args({255, 3840, 0, 1, 8, 1})
    ->Args({10, 3840, 0, 1, 8, 1})
    ->Args({40, 3840, 1, 1, 8, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
