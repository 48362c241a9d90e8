// The main window's whole idle step as the program runs it: palette rotation, one frame
// of the ring set, then the presentation on the headless backend (the scene composed and
// looked up in the palette), for 40 and 255 rings on a 1080p and a 4K screen.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/EngineState.h"
#include "engine/FixedMath.h"
#include "engine/Random.h"
#include "palette/PaletteCycle.h"
#include "palette/PalettePaths.h"
#include "palette/PaletteState.h"
#include "palette/Pens.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/win/Host.h"
#include "platform/win/WindowPos.h"
#include "settings/MainSettingsStore.h"
#include "shell/RingsWindow.h"
#include "shell/UserMessages.h"

namespace {

void IdleStepWithPresent(benchmark::State& state) {
  const int rings = static_cast<int>(state.range(0));
  const int width = static_cast<int>(state.range(1)), height = width * 9 / 16;
  const std::filesystem::path previous = std::filesystem::current_path();
  char folder[] = "/tmp/quorbs-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::filesystem::current_path(folder);  // the settings file is made here
  auto host = std::make_unique<HeadlessBackend>(width, height);
  HeadlessBackend* headless = host.get();
  UseBackend(std::move(host));
  SetMessageSink([](const TFileMessage&) {});
  InitPaths();
  BuildTables();
  PaletteList.FreeAll();
  BuildPaletteList(PaletteList);
  {
    auto window = std::make_unique<TRingsWindow>(nullptr, RingsCaption);
    window->Create();
    ShowWindow(window->HWindow, window->ShowCommand);
    TPaletteLoad loaded = LoadPalette(LogPalette, PaletteHandle, window->Engine.NumColours, "rainbow.pal");
    CreatePens(window->Engine.PenTable, PaletteHandle, SolidPens);
    (void)loaded;
    window->Engine.Random.SeedRandom(7);
    window->Engine.LiveSettings.MaxRings = {1, 255, static_cast<std::int16_t>(rings)};
    window->Engine.LiveSettings.NoMotion = 0;
    window->Engine.LiveSettings.FollowMouse = 0;
    window->Engine.LiveSettings.RandomFluidMotion = 1;  // every ring is erased and redrawn each frame
    window->Engine.LiveSettings.JustVertices = 0;
    window->Engine.LiveSettings.SolidLines = 1;
    ResetCycle(20);
    window->RingSet = std::make_unique<TRingSet>(window->Engine);
    for (int i = 0; i < 300; ++i) window->IdleStep();
    PresentFrame();
    for (auto _ : state) {
      window->IdleStep();
      PresentFrame();
      benchmark::DoNotOptimize(headless->ComposeRgb());
    }
    state.SetItemsProcessed(state.iterations());
  }
  CloseSettingsFile();
  DeletePalette();
  FreeTables();
  PaletteList.FreeAll();
  SetMessageSink(nullptr);
  ShutdownWindowSystem();
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}
BENCHMARK(IdleStepWithPresent)
    ->Args({40, 1920})
    ->Args({255, 1920})
    ->Args({40, 3840})
    ->Args({255, 3840})
    ->Unit(benchmark::kMillisecond);

}  // namespace
