// The about box's animation: the about picture as a band of lit points around a
// spinning, wobbling, breathing sphere, projected in perspective into a 256 x 192 frame
// of palette indices and shaded by depth. All 16.16 fixed point with the engine's tables;
// the results are exact to the bit, so every product is a FixedMul in a fixed order and
// every sum wraps at 32 bits.
//
// Use:   SetupSphere(LastColour, frame);              once per opening of the about box
//        clear the frame; AdvanceAnimation(state);    once per frame
//
// Sections: frame and geometry constants; animation state; module globals; operations;
// the point walk shared by the renderer and its tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "about/AboutPicture.h"
#include "engine/FixedMath.h"

// ---- Frame and geometry constants ---------------------------------------------------

constexpr int FrameWidth = 256;
constexpr int FrameHeight = 192;
constexpr std::size_t FrameBytes = 49152;  // FrameHeight rows of FrameWidth bytes, row 0 on top

constexpr Fixed SphereRadius = 500 * 65536;
constexpr Fixed SphereDepth = 2000 * 65536;     // distance of the centre from the eye
constexpr Fixed ProjectionScale = 200 * 65536;  // perspective scale
constexpr Fixed FrameCentreX = 128 * 65536;
constexpr Fixed FrameCentreY = 96 * 65536;
constexpr Fixed BandLimit = 8192 * 65536;    // eight times the widest latitude step
constexpr Fixed BandCentre = 4096 * 65536;   // centres the eight latitudes on the equator
constexpr Fixed BandSqueeze = 7500 * 65536;  // how far the band narrows when the fill is 0
constexpr std::uint16_t LongitudeStep = 58;  // angle units between neighbouring picture rows
constexpr int SphereColumns = 256;           // picture rows drawn per frame
constexpr int BandLatitudeCount = AboutPictureCellsPerRow;

// ---- Animation state ----------------------------------------------------------------

// Held by the about box and advanced once per frame. The rates come from its scroll bars.
struct TAnimationState {
  std::uint16_t WobblePhase = 0;   // 0..16383: wandering, tilt and roll
  std::uint16_t ScrollColumn = 0;  // 0..511: first picture row on the sphere
  std::uint16_t FrameCount = 0;    // 0..32767: advanced by the about box before each frame
  std::uint16_t BreathPhase = 1;   // 0..32767, odd: widening and narrowing of the band
  Fixed BandFill = 0;              // 0..1: how wide the band is this frame
  std::uint16_t SpinRate = 0;      // angle units per frame about the vertical axis
  std::uint16_t BreathRate = 0;    // BreathPhase grows by 20 x this per frame
  std::uint16_t ScrollRate = 0;    // picture rows per frame
  std::uint16_t WobbleRate = 0;    // WobblePhase steps per frame
};

// ---- Module globals -----------------------------------------------------------------

extern FixedMatrix SphereMatrix;  // rotation of the current frame (three slots a row used)
extern Fixed SphereOffsetX;       // wandering of the centre in the current frame
extern Fixed SphereOffsetY;
extern std::uint8_t* FramePixels;  // the FrameBytes-byte frame written by RenderSphere
extern Fixed ColourScale;          // LastColour / 256: palette colours per depth step

// ---- Operations ---------------------------------------------------------------------

// Points the renderer at `frame` (FrameBytes bytes, or null for none) and sets the depth
// shading for palette colours 10 .. 9 + lastColour (lastColour = colours in use less one).
void SetupSphere(std::uint16_t lastColour, std::uint8_t* frame);

// The eight latitude angles of the band for a fill of 0..1 (0: narrowest), symmetric
// about the equator; index 0 is the band's upper edge before rotation.
std::array<std::int16_t, BandLatitudeCount> BandLatitudes(Fixed fill);

// Advances the phases by the rates, sets SphereOffsetX/Y and SphereMatrix for the frame
// and renders it with RenderSphere. The caller has advanced FrameCount and cleared the
// frame. Needs the engine's tables.
void AdvanceAnimation(TAnimationState& state);

// Writes the lit cells of picture rows column .. column + 255 (modulo 512) into
// FramePixels with the current matrix and offsets; later points overwrite earlier ones,
// and the frame is not cleared. Does nothing without a frame or tables.
void RenderSphere(Fixed radius, Fixed fill, std::uint16_t column);

// ---- The point walk -----------------------------------------------------------------

// One projected point: frame column and row (before any reduction to the frame), depth
// z1 and palette index.
struct TSpherePoint {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  Fixed Depth = 0;
  std::uint8_t Colour = 0;
};

namespace SphereDetail {

// Raw bits and back, for integer products that wrap at 32 bits without undefined
// behaviour; sums and negation use the engine's WrapAdd and WrapSub.
constexpr Fixed Wrap(std::uint32_t u) { return static_cast<Fixed>(u); }
constexpr std::uint32_t Bits(Fixed f) { return static_cast<std::uint32_t>(f); }
constexpr Fixed Negate(Fixed a) { return WrapSub(0, a); }

// m[row] . (x, y, z) + offset, each product a FixedMul, summed left to right.
constexpr Fixed RowTimes(const Fixed* m, Fixed x, Fixed y, Fixed z, Fixed offset) {
  return WrapAdd(WrapAdd(WrapAdd(FixedMul(m[0], x), FixedMul(m[1], y)), FixedMul(m[2], z)), offset);
}

// Perspective: (v * ProjectionScale) / z exactly in 64 bits, truncating, plus the centre.
constexpr std::int16_t Project(Fixed v, Fixed z, Fixed centre) {
  const std::int64_t q = static_cast<std::int64_t>(v) * ProjectionScale / z;
  return IntPart(WrapAdd(static_cast<Fixed>(q), centre));
}

// Palette index for depth z: floor(z / 4) modulo 256 scaled by ColourScale, plus 10.
constexpr std::uint8_t Shade(Fixed z, Fixed colourScale) {
  const std::int64_t n = (Bits(z) >> 18) & 0xFF;
  const std::int64_t shade = (static_cast<std::int64_t>(colourScale) * (n << 16)) >> 32;
  return static_cast<std::uint8_t>((shade + 10) & 0xFF);
}

constexpr std::size_t TableIndex(unsigned angle) { return angle & TableMask; }

}  // namespace SphereDetail

// Calls visit(const TSpherePoint&) for every lit cell of picture rows column ..
// column + 255 (modulo 512), in the order of rows, then cells, with the current matrix,
// offsets and ColourScale. Needs the engine's tables.
template <class Visit>
void ForEachSpherePoint(Fixed radius, Fixed fill, std::uint16_t column, Visit&& visit) {
  using namespace SphereDetail;
  const std::array<std::int16_t, BandLatitudeCount> latitudes = BandLatitudes(fill);
  Fixed cosLat[BandLatitudeCount], sinLat[BandLatitudeCount];
  for (int i = 0; i < BandLatitudeCount; ++i) {
    const std::size_t at = TableIndex(static_cast<std::uint16_t>(latitudes[i]));
    cosLat[i] = CosineTable[at];
    sinLat[i] = SineTable[at];
  }
  const FixedMatrix& m = SphereMatrix;
  for (int j = 0; j < SphereColumns; ++j) {
    const std::size_t theta = TableIndex(LongitudeStep * static_cast<unsigned>(j));
    const Fixed cosLon = CosineTable[theta], sinLon = SineTable[theta];
    const unsigned row = (static_cast<unsigned>(j) + column) & 0x1FFu;
    const std::uint8_t* cells = AboutPicture.data() + row * AboutPictureCellsPerRow;
    for (int i = 0; i < BandLatitudeCount; ++i) {
      if (cells[i] == 0) continue;
      const Fixed x0 = Negate(FixedMul(FixedMul(cosLat[i], cosLon), radius));
      const Fixed y0 = FixedMul(sinLat[i], radius);
      const Fixed z0 = Negate(FixedMul(FixedMul(cosLat[i], sinLon), radius));
      const Fixed x1 = RowTimes(m.m[0], x0, y0, z0, SphereOffsetX);
      const Fixed y1 = RowTimes(m.m[1], x0, y0, z0, SphereOffsetY);
      const Fixed z1 = RowTimes(m.m[2], x0, y0, z0, SphereDepth);
      if (z1 == 0) continue;  // only an oversized radius gets here; it has no projection
      TSpherePoint point;
      point.X = Project(x1, z1, FrameCentreX);
      point.Y = Project(y1, z1, FrameCentreY);
      point.Depth = z1;
      point.Colour = Shade(z1, ColourScale);
      visit(point);
    }
  }
}
