// Putting rings on the screen: a ring is drawn as its closed polygon (with the pens of
// PenTable, solid or dotted) or as bare vertices, in its colour from the cycling palette,
// and erased by drawing the same figure in black. Everything goes to CurrentDC.
//
//   DrawRing(ring);   // in palette index IntPart(ring.Colour) + 10
//   EraseRing(ring);  // with PenTable[0] / colour 0
//
// Neither puts the previously selected pen back; the caller does that once at the end.
#pragma once

struct TRing;

void DrawRing(const TRing& ring);
void EraseRing(const TRing& ring);
