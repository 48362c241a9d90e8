// Putting rings on the screen: a ring is drawn as its closed polygon (with the pens of
// the engine state's PenTable, solid or dotted) or as bare vertices, in its colour from
// the cycling palette, and erased by drawing the same figure in black. Everything goes to
// the state's CurrentDC, in the style of its LiveSettings.
//
//   DrawRing(engine, ring);   // in palette index IntPart(ring.Colour) + 10
//   EraseRing(engine, ring);  // with PenTable[0] / colour 0
//
// Neither puts the previously selected pen back; the caller does that once at the end.
#pragma once

struct TEngineState;
struct TRing;

void DrawRing(const TEngineState& engine, const TRing& ring);
void EraseRing(const TEngineState& engine, const TRing& ring);
