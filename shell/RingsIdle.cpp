// The idle step: what the main window does each time the message queue runs dry.
#include "palette/PaletteCycle.h"
#include "palette/PaletteRotation.h"
#include "palette/PaletteState.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Paint.h"
#include "shell/RingsWindow.h"
#include "shell/ShellOptions.h"

bool TRingsWindow::IdleStep() {
  HDC& dc = Engine.CurrentDC;
  dc = GetDC(HWindow);
  SetBkMode(dc, OPAQUE);  // dotted lines get black gaps
  SetBkColor(dc, RGB(0, 0, 0));

  // The position advances in every step; while frozen its whole steps are dropped.
  const std::int32_t shift = AdvanceCycle(CycleAccumulator, CycleIncrement);
  const bool cycling = Running || !Settings.PauseFreeze;
  if (cycling && shift != 0) RotatePalette(shift);
  SelectPalette(dc, PaletteHandle, false);
  RealizePalette(dc);

  bool again;
  if (Running) {
    HPEN old = SelectObject(dc, Engine.PenTable[0]);
    if (RingSet) RingSet->Step();
    if (old) SelectObject(dc, old);
    if (ShellOptions.ShowFps) {
      Fps.Frame(TFpsReadout::Clock::now());
      Fps.Draw(dc);
    }
    again = true;
  } else {
    Delay(8);
    if (Settings.PauseMouseCycling)
      again = false;
    else
      again = Settings.PauseCycleColours != 0;
  }
  ReleaseDC(HWindow, dc);
  dc = HDC();
  return again;
}
