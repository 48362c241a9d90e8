#include "engine/Drawing.h"

#include <algorithm>

#include "engine/EngineState.h"
#include "engine/Ring.h"
#include "platform/gdi/Gdi.h"

namespace {

// The palette index of a ring colour. Colours run from -10 (not yet coloured: index 0)
// to NumColours - 1; the index is kept within the table even for a wild colour value.
std::uint8_t ColourIndex(const TRing& ring) { return static_cast<std::uint8_t>(IntPart(ring.Colour) + 10); }

// The figure of a ring with one pen and one pixel colour; the three line-style cases
// and the vertex style, as drawing and erasing share them.
void Figure(const TEngineState& engine, const TRing& ring, HPEN pen, COLORREF pixel) {
  const HDC dc = engine.CurrentDC;
  const unsigned k = ring.Sides;
  if (engine.LiveSettings.JustVertices != 0) {
    for (unsigned j = 0; j < std::min(k, unsigned{MaxSides}); ++j)
      SetPixel(dc, ring.Points[j].x, ring.Points[j].y, pixel);
    return;
  }
  SelectObject(dc, pen);
  if (k > 2)
    Polyline(dc, ring.Points.data(), static_cast<int>(std::min(k + 1, MaxSides + 1u)));
  else if (k == 2)
    Polyline(dc, ring.Points.data(), 2);
  else
    SetPixel(dc, ring.Points[0].x, ring.Points[0].y, pixel);
}

}  // namespace

void DrawRing(const TEngineState& engine, const TRing& ring) {
  const std::uint8_t index = ColourIndex(ring);
  Figure(engine, ring, engine.PenTable[index], PALETTEINDEX(index));
}

void EraseRing(const TEngineState& engine, const TRing& ring) { Figure(engine, ring, engine.PenTable[0], 0); }
