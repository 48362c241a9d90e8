// The idle step: what the main window does each time the message queue runs dry.
#include "engine/EngineInputs.h"
#include "palette/PaletteCycle.h"
#include "palette/PaletteRotation.h"
#include "palette/PaletteState.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Paint.h"
#include "shell/RingsWindow.h"
#include "shell/ShellOptions.h"

bool TRingsWindow::IdleStep() {
  if (ShellOptions.Blank) return false;  // black, and asleep until input comes
  CurrentDC = GetDC(HWindow);
  SetBkMode(CurrentDC, OPAQUE);  // dotted lines get black gaps
  SetBkColor(CurrentDC, RGB(0, 0, 0));

  // The position advances in every step; while frozen its whole steps are dropped.
  const std::int32_t shift = AdvanceCycle(CycleAccumulator, CycleIncrement);
  const bool cycling = Running || !LiveSettings.PauseFreeze;
  if (cycling && shift != 0) RotatePalette(shift);
  SelectPalette(CurrentDC, PaletteHandle, false);
  RealizePalette(CurrentDC);

  bool again;
  if (Running) {
    HPEN old = SelectObject(CurrentDC, PenTable[0]);
    if (RingSet) RingSet->Step();
    if (old) SelectObject(CurrentDC, old);
    if (ShellOptions.ShowFps) {
      Fps.Frame(TFpsReadout::Clock::now());
      Fps.Draw(CurrentDC);
    }
    again = true;
  } else {
    Delay(8);
    if (LiveSettings.PauseMouseCycling)
      again = false;
    else
      again = LiveSettings.PauseCycleColours != 0;
  }
  ReleaseDC(HWindow, CurrentDC);
  CurrentDC = HDC();
  return again;
}
