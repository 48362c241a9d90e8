// A small look at the window layer on a real display: a full-screen window showing the
// 236 animatable palette entries as one-pixel columns (column x drawn in index 10 + x,
// repeated below every 236 pixels), the palette rotating one entry per frame. Nothing is
// redrawn after the first paint: only the palette moves.
//
// Entry 10 + i starts as (i, 255 - i, 128), so a screenshot tells the rotation: the
// column drawn in index 10 + x shows red (x + shift) mod 236.
//
//   palette_demo [--seconds N] [--dialog] [--window]
// ends after N seconds, or on close / Alt+F4; --dialog adds a grey captioned window on top
// (drag it by its caption); --window shows a normal host window fitted to a captioned one.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/win/Cursor.h"
#include "platform/win/DefWindowProc.h"
#include "platform/win/Host.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ModalLoop.h"
#include "platform/win/NonClient.h"
#include "platform/win/Paint.h"
#include "platform/win/SingleInstance.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"

namespace {

constexpr int Animated = 236;
HPALETTE palette;
PALETTEENTRY colours[Animated];
int shift = 0;

void Realize(HDC dc) {
  SelectPalette(dc, palette, false);
  RealizePalette(dc);
}

void PaintColumns(HWND hwnd, HDC dc) {
  Realize(dc);
  RECT c;
  GetClientRect(hwnd, &c);
  HPEN old = SelectObject(dc, GetStockPen(BLACK_PEN));
  for (int x = 0; x < c.right; ++x) {
    HPEN pen = CreatePen(PS_SOLID, 1, PALETTEINDEX(static_cast<std::uint16_t>(10 + x % Animated)));
    SelectObject(dc, pen);
    POINT line[2] = {{static_cast<std::int16_t>(x), 0},
                     {static_cast<std::int16_t>(x), static_cast<std::int16_t>(c.bottom)}};
    Polyline(dc, line, 2);
    SelectObject(dc, GetStockPen(BLACK_PEN));
    DeleteObject(pen);
  }
  SelectObject(dc, old);
}

LRESULT DemoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintColumns(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CLOSE: PostQuitMessage(0); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// One frame: rotate the animated entries by one.
bool Step(HWND hwnd) {
  ++shift;
  PALETTEENTRY rotated[Animated];
  for (int i = 0; i < Animated; ++i) rotated[i] = colours[(i + shift) % Animated];
  AnimatePalette(palette, 10, Animated, rotated);
  HDC dc = GetDC(hwnd);
  Realize(dc);
  ReleaseDC(hwnd, dc);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 0;
  bool dialog = false, windowed = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--dialog") == 0) dialog = true;
    if (std::strcmp(argv[i], "--window") == 0) windowed = true;
  }
  if (windowed) SetHostMode(HostMode::Window);

  // One demo at a time: a second start raises the first and ends, opening nothing.
  if (IsOtherInstanceRunning("palette_demo")) {
    bool raised = BringWindowToTop(FindWindow("palette_demo", nullptr));
    std::printf("palette_demo: %s\n", raised ? "raised the running demo" : "another demo runs");
    return 0;
  }

  LOGPALETTE lp;
  HDC screen = GetDC(HWND());
  GetSystemPaletteEntries(screen, 0, 256, lp.palPalEntry);
  ReleaseDC(HWND(), screen);
  for (int i = 0; i < Animated; ++i) {
    colours[i] = PALETTEENTRY{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 128, PC_RESERVED};
    lp.palPalEntry[10 + i] = colours[i];
  }
  palette = CreatePalette(&lp);

  WNDCLASS wc;
  wc.lpfnWndProc = DemoProc;
  wc.lpszClassName = "palette_demo";
  wc.hbrBackground = GetStockBrush(BLACK_BRUSH);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  if (!RegisterClass(wc)) return 1;
  HWND hwnd = CreateWindow("palette_demo", "Palette demo", windowed ? WS_POPUP | WS_CAPTION : WS_POPUP, 0, 0, 480, 300,
                           HWND(), 0);
  if (!hwnd) return 1;
  ShowWindow(hwnd, windowed ? SW_SHOW : SW_SHOWMAXIMIZED);
  UpdateWindow(hwnd);
  if (dialog) {
    WNDCLASS dc;
    dc.lpfnWndProc = DefWindowProc;
    dc.lpszClassName = "demo_dialog";
    dc.hbrBackground = GetStockBrush(LTGRAY_BRUSH);
    dc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClass(dc);
    CreateWindow("demo_dialog", "Palette demo: drag me", WS_POPUP | WS_CAPTION | WS_VISIBLE, 120, 100, 300, 160, hwnd,
                 0);
  }
  std::printf("palette_demo: %d x %d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  std::fflush(stdout);

  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  int code = RunMessageLoop([&] {
    if (seconds > 0 && std::chrono::steady_clock::now() > end) PostQuitMessage(0);
    return Step(hwnd);
  });
  DestroyWindow(hwnd);
  DeleteObject(palette);
  ShutdownWindowSystem();
  return code;
}
