#include "palette/Pens.h"

#include "platform/Styles.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Paint.h"

int PenStyleFor(const TSettings& settings) {
  // Radio words are tested in a fixed order; a record with none set still gets pens.
  if (settings.SolidLines || settings.JustVertices) return SolidPens;
  if (settings.DottedLines) return DottedPens;
  return SolidPens;
}

bool CreatePens(HPEN (&pens)[256], HPALETTE palette, int style) {
  // The palette's entries must be in the hardware palette before pens name them.
  HDC screen = GetDC(HWND());
  SelectPalette(screen, palette, false);
  RealizePalette(screen);
  ReleaseDC(HWND(), screen);
  const int penStyle = style == DottedPens ? PS_DOT : PS_SOLID;
  for (int i = 0; i < 256; ++i) {
    if (pens[i]) DeleteObject(pens[i]);
    pens[i] = CreatePen(penStyle, 1, PALETTEINDEX(static_cast<std::uint16_t>(i)));
    if (!pens[i]) return false;
  }
  return true;
}

void DeletePens(HPEN (&pens)[256]) {
  for (HPEN& pen : pens) {
    if (pen) DeleteObject(pen);
    pen = HPEN();
  }
}
