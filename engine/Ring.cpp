// Vertex computation of one ring.
#include "engine/Ring.h"

#include <cassert>

TRing::TRing(Fixed cx, Fixed cy, std::uint16_t sides, Fixed colour, Fixed size, Fixed angle, Fixed spin, Fixed aspectX,
             Fixed aspectY)
    : Colour(colour), Spin(spin), CentreX(cx), CentreY(cy), Sides(sides), Moved(0), AspectX(aspectX), AspectY(aspectY),
      Size(size), Angle(angle) {
  ComputeVertices();
}

void TRing::ComputeVertices() {
  assert(CosineTable && SineTable && "BuildTables must run before rings are made");
  const Fixed rx = FixedMul(Size, AspectX);
  const Fixed ry = FixedMul(Size, AspectY);
  // The cast and mask wrap negative angles into the table: an integer part of -1 becomes 16383.
  unsigned a = static_cast<std::uint16_t>(IntPart(Angle)) & TableMask;
  auto vertex = [&](unsigned angle) {
    return POINT{IntPart(WrapAdd(FixedMul(rx, CosineTable[angle]), CentreX)),
                 IntPart(WrapAdd(FixedMul(ry, SineTable[angle]), CentreY))};
  };
  // Caps the index into SideStepTable and Points; the Sides field itself keeps its value.
  const std::uint16_t sides = Sides > MaxSides ? MaxSides : Sides;
  if (sides > 1) {
    const unsigned step = SideStepTable[sides];
    for (unsigned k = 0; k < sides; ++k) {
      Points[k] = vertex(a);
      a = (a + step) & TableMask;
    }
    // Copied, not computed: with 3 sides, three equal whole steps cannot add up to exactly 16384,
    // so the outline would not close.
    Points[sides] = Points[0];
  } else {
    Points[0] = vertex(a);
  }
}

// Points still hold the old centre and shape afterwards, until ComputeVertices runs.
void TRing::CopyState(const TRing& from) {
  Colour = from.Colour;
  Spin = from.Spin;
  CentreX = from.CentreX;
  CentreY = from.CentreY;
  Sides = from.Sides;
  Moved = from.Moved;
  AspectX = from.AspectX;
  AspectY = from.AspectY;
}
