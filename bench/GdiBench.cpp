// Drawing throughput: polylines as the ring engine draws them (255 decagons per frame),
// pixels, the about box's 256 x 192 blit, and a cached text label.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/text/Font.h"
#include "platform/text/Text.h"

namespace {

// 255 closed decagons of random size and centre; `spread` > 1 puts many partly or wholly
// off the screen, as rings flying past the viewer are.
std::vector<std::vector<POINT>> MakeDecagons(int width, int height, double spread) {
  // The fixed seed gives every run and every pen style the same rings, so their timings compare.
  std::mt19937 random(44);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<std::vector<POINT>> rings;
  for (int r = 0; r < 255; ++r) {
    // At width 1920, `spread` 1 keeps cx within 0 to 1920, while 6 lets it range from -4800 to
    // 6720.
    double cx = width * (0.5 + (unit(random) - 0.5) * spread), cy = height * (0.5 + (unit(random) - 0.5) * spread);
    double radius = 5 + unit(random) * height * 0.6 * spread, turn = unit(random) * 6.283;
    std::vector<POINT> ring;
    // Eleven points for ten corners: k = 10 wraps to the angle of k = 0, so the last point repeats
    // the first and the open polyline closes exactly.
    for (int k = 0; k <= 10; ++k) {
      double a = turn + 6.283185 * (k % 10) / 10;
      // Clamped while still a double, because converting an out-of-range double to a 16-bit
      // integer is undefined.
      ring.push_back(POINT{static_cast<std::int16_t>(std::clamp(cx + radius * std::cos(a), -32768.0, 32767.0)),
                           static_cast<std::int16_t>(std::clamp(cy + radius * std::sin(a), -32768.0, 32767.0))});
    }
    rings.push_back(std::move(ring));
  }
  return rings;
}

void PolylineFrame(benchmark::State& state, int style, double spread) {
  Surface screen(1920, 1080);
  HDC dc = CreateScreenDC(&screen);
  // In opaque mode the gaps of a dotted pen are painted in the background colour instead of being
  // left alone.
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, 0);
  std::vector<HPEN> pens;
  for (int i = 0; i < 256; ++i) pens.push_back(CreatePen(style, 1, PALETTEINDEX(i)));
  auto rings = MakeDecagons(1920, 1080, spread);
  for (auto _ : state) {
    for (std::size_t r = 0; r < rings.size(); ++r) {
      // Pens 10 to 245 are used in turn: ring 235 takes pen 245 and ring 236 starts again at 10.
      SelectObject(dc, pens[10 + r % 236]);
      Polyline(dc, rings[r].data(), static_cast<int>(rings[r].size()));
    }
    benchmark::DoNotOptimize(screen.Pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * 255);  // rings
  // A stock pen replaces the last ring's pen first, since a pen should not be deleted while a DC
  // has it selected.
  SelectObject(dc, GetStockPen(BLACK_PEN));
  for (HPEN p : pens) DeleteObject(p);
  DeleteSurfaceDC(dc);
}

void BM_PolylineSolid(benchmark::State& state) { PolylineFrame(state, PS_SOLID, 1.0); }
void BM_PolylineDotted(benchmark::State& state) { PolylineFrame(state, PS_DOT, 1.0); }
void BM_PolylineOffScreen(benchmark::State& state) { PolylineFrame(state, PS_SOLID, 6.0); }
BENCHMARK(BM_PolylineSolid);
BENCHMARK(BM_PolylineDotted);
BENCHMARK(BM_PolylineOffScreen);

void BM_SetPixel(benchmark::State& state) {
  Surface screen(1920, 1080);
  HDC dc = CreateScreenDC(&screen);
  std::mt19937 random(7);
  std::vector<POINT> points(4096);
  // x runs from -90 to 2009 and y from -60 to 1139, so roughly a fifth of the points miss the
  // screen and the rejecting path is timed too. The subtraction may wrap as unsigned; the 16-bit
  // cast brings the negative value back.
  for (POINT& p : points)
    p = POINT{static_cast<std::int16_t>(random() % 2100 - 90), static_cast<std::int16_t>(random() % 1200 - 60)};
  for (auto _ : state)
    for (std::size_t i = 0; i < points.size(); ++i)
      benchmark::DoNotOptimize(SetPixel(dc, points[i].x, points[i].y, PALETTEINDEX(10 + i % 236)));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
  DeleteSurfaceDC(dc);
}
BENCHMARK(BM_SetPixel);

void BM_BitBlt256x192(benchmark::State& state) {
  Surface screen(1920, 1080);
  HDC dc = CreateSurfaceDC(&screen, 600, 400, RECT{600, 400, 600 + 294, 400 + 193});
  std::vector<std::uint8_t> frame(256 * 192, 42);
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateBitmap(256, 192, 1, 8, frame.data());
  HBITMAP old = SelectObject(mem, bitmap);
  for (auto _ : state) {
    // Refilling the bitmap is part of the timed work, yet the byte count below takes each frame's
    // 49152 bytes once.
    SetBitmapBits(bitmap, 256 * 192, frame.data());
    BitBlt(dc, 0, 0, 256, 192, mem, 0, 0, SRCCOPY);
    benchmark::DoNotOptimize(screen.Pixels.data());
  }
  state.SetBytesProcessed(state.iterations() * 256 * 192);
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
  DeleteSurfaceDC(dc);
}
BENCHMARK(BM_BitBlt256x192);

void BM_DrawTextLabel(benchmark::State& state) {
  Surface screen(640, 480);
  HDC dc = CreateScreenDC(&screen);
  HFONT font = CreateFont(-11, FW_NORMAL, "helv");
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  for (auto _ : state) {
    // Made anew each pass because DrawText gets a writable pointer to it.
    RECT r{10, 10, 200, 30};
    DrawText(dc, "Mouse move colour cycling", -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  SelectObject(dc, GetStockFont(SYSTEM_FONT));
  DeleteObject(font);
  DeleteSurfaceDC(dc);
}
BENCHMARK(BM_DrawTextLabel);

}  // namespace
