// One whole about-box frame as the dialog makes it on a tick: clear and render the frame
// (TAboutAnimation::Tick), copy it into the frame bitmap (SetBitmapBits) and blit the
// bitmap to the picture area (BitBlt), here a surface DC of the size of the picture
// control. Compare against the sphere-only figures of SphereBench in the same run.
#include <benchmark/benchmark.h>

#include "about/AboutAnimation.h"
#include "about/AboutPicture.h"
#include "engine/FixedMath.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/SurfaceDC.h"

namespace {

void BM_AboutFrame(benchmark::State& bench) {
  const bool built = CosineTable == nullptr;
  if (built) BuildTables();
  const auto savedPicture = AboutPicture;
  AboutPicture.fill(1);  // every point lit: the dearest frame

  Surface screen(640, 480);
  HDC pictureDC = CreateSurfaceDC(&screen, 40, 50, RECT{40, 50, 40 + 220, 50 + 194});
  HDC memoryDC = CreateCompatibleDC(pictureDC);
  TAboutAnimation animation;
  animation.Setup(235);
  HBITMAP bitmap = CreateBitmap(FrameWidth, FrameHeight, 1, 8, animation.Frame());
  HBITMAP old = SelectObject(memoryDC, bitmap);

  for (auto _ : bench) {
    animation.Tick();
    SetBitmapBits(bitmap, FrameBytes, animation.Frame());
    BitBlt(pictureDC, 0, 0, FrameWidth, FrameHeight, memoryDC, 0, 0, SRCCOPY);
    benchmark::DoNotOptimize(screen.Row(100));
  }
  bench.SetItemsProcessed(bench.iterations());

  SelectObject(memoryDC, old);
  DeleteObject(bitmap);
  DeleteDC(memoryDC);
  DeleteSurfaceDC(pictureDC);
  AboutPicture = savedPicture;
  if (built) FreeTables();
}
BENCHMARK(BM_AboutFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
