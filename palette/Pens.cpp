#include "palette/Pens.h"

#include "engine/EngineInputs.h"
#include "platform/Styles.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Paint.h"

int PenStyleFor(const TSettings& settings) {
  // Radio words are tested in a fixed order; a record with none set still gets pens.
  if (settings.SolidLines || settings.JustVertices) return SolidPens;
  if (settings.DottedLines) return DottedPens;
  return SolidPens;
}

bool CreatePens(HPALETTE palette, int style) {
  // The palette's entries must be in the hardware palette before pens name them.
  HDC screen = GetDC(HWND());
  SelectPalette(screen, palette, false);
  RealizePalette(screen);
  ReleaseDC(HWND(), screen);
  const int penStyle = style == DottedPens ? PS_DOT : PS_SOLID;
  for (int i = 0; i < 256; ++i) {
    if (PenTable[i]) DeleteObject(PenTable[i]);
    PenTable[i] = CreatePen(penStyle, 1, PALETTEINDEX(static_cast<std::uint16_t>(i)));
    if (!PenTable[i]) return false;
  }
  return true;
}

void DeletePens() {
  for (HPEN& pen : PenTable) {
    if (pen) DeleteObject(pen);
    pen = HPEN();
  }
}
