// One ring: a regular polygon of 0..10 sides with a centre, size, angle, aspect factors,
// a colour and its vertex list in screen pixels.
//
//   TRing ring(cx, cy, 6, FromInt(-10), size, 0, 0, FixedOne, FixedOne);  // computes Points
//   ring.Angle = WrapAdd(ring.Angle, ring.Spin);
//   ring.ComputeVertices();
#pragma once

#include <array>
#include <cstdint>

#include "engine/FixedMath.h"
#include "platform/Types.h"

constexpr std::uint16_t MaxSides = 10;

struct TRing {
  Fixed Colour = 0;   // integer part c: pen and palette index c + 10
  Fixed Spin = 0;     // angle increment handed on to the next ring of the trail
  Fixed CentreX = 0;  // centre in screen pixels, y downwards
  Fixed CentreY = 0;
  std::uint16_t Sides = 0;   // 0..10
  std::uint16_t Moved = 0;   // the head changed place, angle, spin, sides or aspect
  Fixed AspectX = FixedOne;  // radius factors (1.0 = circle)
  Fixed AspectY = FixedOne;
  Fixed Size = 0;   // radius in pixels before the aspect factors; fixed for life
  Fixed Angle = 0;  // angle of vertex 0; integer part modulo 16384
  // Up to 10 vertices plus the closing copy of vertex 0 (for 2 or more sides).
  std::array<POINT, MaxSides + 1> Points{};

  TRing() = default;
  // Stores the arguments, clears Moved and computes the vertices (needs BuildTables).
  TRing(Fixed cx, Fixed cy, std::uint16_t sides, Fixed colour, Fixed size, Fixed angle, Fixed spin, Fixed aspectX,
        Fixed aspectY);

  // Recomputes Points from the fields: for 2 or more sides, Sides vertices one side step
  // apart starting at Angle, then Points[Sides] = Points[0]; for 0 or 1 side, Points[0]
  // only. A Sides above 10 is drawn as 10. Needs BuildTables.
  void ComputeVertices();

  // Takes over the state that travels down the trail: Colour, Spin, CentreX, CentreY,
  // Sides, Moved, AspectX and AspectY (not Size, Angle or Points).
  void CopyState(const TRing& from);
};
