// Table building and the conversions between Fixed and floating point.
#include "engine/FixedMath.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The owners of the three blocks; the public pointers alias them.
std::unique_ptr<Fixed[]> cosineBlock, sineBlock, sigmoidBlock;

// Rounds to the nearest integer, ties to even (the default rounding mode).
Fixed Nearest(double x) { return static_cast<Fixed>(std::nearbyint(x)); }

}  // namespace

// On a rebuild each assignment frees the earlier block, so the public pointers are set again right
// after, and any copy of them taken before the call dangles.
void BuildTables() {
  cosineBlock = std::make_unique<Fixed[]>(TableSize);  // zero-filled
  sineBlock = std::make_unique<Fixed[]>(TableSize);
  sigmoidBlock = std::make_unique<Fixed[]>(TableSize);
  CosineTable = cosineBlock.get();
  SineTable = sineBlock.get();
  SigmoidTable = sigmoidBlock.get();

  constexpr long double twoPi = 6.283185307179586476925286766559005768L;
  for (int i = 0; i < TableSize; ++i) {
    const double theta = static_cast<double>(static_cast<long double>(i) * twoPi / TableSize);
    CosineTable[i] = Nearest(std::cos(theta) * 65536.0);
    SineTable[i] = Nearest(std::sin(theta) * 65536.0);
    // u runs from -3 to just under 3, and t is tanh(u) written with a single exponential. At i =
    // 8192, u is 0, e is 1 and t is 0, so the entry is 32768, one half.
    const double u = (i - 8192) * 6.0 / TableSize;
    const double e = std::exp(2.0 * u);
    const double t = (e - 1.0) / (e + 1.0);
    SigmoidTable[i] = Nearest((t + 1.0) * 32768.0);
  }
  // The division drops the remainder: three sides give 5461, and three such steps cover 16383 of
  // the 16384 units.
  for (int n = 1; n <= 10; ++n) SideStepTable[n] = static_cast<std::uint16_t>(TableSize / n);
}

// SideStepTable is a plain array and keeps its values.
void FreeTables() {
  CosineTable = SineTable = SigmoidTable = nullptr;
  cosineBlock.reset();
  sineBlock.reset();
  sigmoidBlock.reset();
}

float FixedToReal(Fixed x) { return static_cast<float>(x / 65536.0); }

Fixed RealToFixed(float r) {
  const double scaled = std::nearbyint(static_cast<double>(r) * 65536.0);
  // NaN fails both range comparisons below, so it has to be caught before it reaches the cast.
  if (std::isnan(scaled)) return 0;
  // The limits are tested on the scaled value: 32768.0 scales to 2147483648 and becomes the
  // largest Fixed.
  if (scaled >= 2147483647.0) return std::numeric_limits<Fixed>::max();
  if (scaled <= -2147483648.0) return std::numeric_limits<Fixed>::min();
  return static_cast<Fixed>(scaled);
}

// Products used twice are computed once. Each FixedMul rounds down, so entries can be a few units
// off an exact rotation; with all angles 0 the result is exactly the identity, 65536 on the
// diagonal.
void RotationMatrix(AngleIndex a, AngleIndex b, AngleIndex c, FixedMatrix& M) {
  const Fixed ca = CosineTable[a & TableMask], sa = SineTable[a & TableMask];
  const Fixed cb = CosineTable[b & TableMask], sb = SineTable[b & TableMask];
  const Fixed cc = CosineTable[c & TableMask], sc = SineTable[c & TableMask];
  const Fixed t1 = FixedMul(cb, cc);
  const Fixed t2 = FixedMul(sa, sb);
  const Fixed t3 = FixedMul(cb, sc);
  M.m[0][0] = t1 - FixedMul(t2, sc);
  M.m[0][1] = -FixedMul(ca, sc);
  M.m[0][2] = FixedMul(t3, sa) + FixedMul(sb, cc);
  M.m[1][0] = FixedMul(t2, cc) + t3;
  M.m[1][1] = FixedMul(ca, cc);
  M.m[1][2] = FixedMul(sb, sc) - FixedMul(t1, sa);
  M.m[2][0] = -FixedMul(ca, sb);
  M.m[2][1] = sa;
  M.m[2][2] = FixedMul(ca, cb);
}
