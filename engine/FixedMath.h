// 16.16 fixed point, the lookup tables the engine and the about box read instead of
// calling trigonometric functions, and a fixed-point rotation matrix.
//
//   BuildTables();                                  // once, before any ring set exists
//   Fixed x = FixedMul(CosineTable[a & 0x3FFF], r); // every angle is a table lookup
//   FreeTables();                                   // once, at the end
#pragma once

#include <cstdint>

// Signed 32-bit value / 65536. The integer part is the upper 16 bits (the floor).
using Fixed = std::int32_t;
// An angle in 1/16384 of a full turn; table lookups take it modulo 16384.
using AngleIndex = std::uint16_t;

constexpr Fixed FixedOne = 65536;
constexpr int TableSize = 16384;
constexpr unsigned TableMask = 0x3FFF;

// The exact 64-bit product shifted right arithmetically by 16, keeping the low 32 bits
// (rounds towards minus infinity; wraps rather than overflows).
constexpr Fixed FixedMul(Fixed a, Fixed b) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  return static_cast<Fixed>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(product >> 16)));
}

// The upper 16 bits as a signed number: the floor of the value.
constexpr std::int16_t IntPart(Fixed x) { return static_cast<std::int16_t>(x >> 16); }

// n in the upper half, zero in the lower half (n is taken as 16 bits, so this wraps).
constexpr Fixed FromInt(int n) { return static_cast<Fixed>(static_cast<std::uint32_t>(n) << 16); }

// Wrapping 32-bit sum and difference, for values that the engine lets overflow.
constexpr Fixed WrapAdd(Fixed a, Fixed b) {
  return static_cast<Fixed>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr Fixed WrapSub(Fixed a, Fixed b) {
  return static_cast<Fixed>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// 16384 entries each, null until BuildTables. Index with & TableMask.
//   CosineTable[i]  = nearest(cos(2 pi i / 16384) * 65536)
//   SineTable[i]    = nearest(sin(2 pi i / 16384) * 65536)
//   SigmoidTable[i] = nearest((tanh(6 (i - 8192) / 16384) + 1) * 32768), an S-curve
//                     from about 0.0025 to 0.9975
// They are constants of the mathematics, not state of a ring set: every ring set, every
// engine state and the about box read the same values, so one copy per process serves
// them all and no test needs to undo it.
inline Fixed* CosineTable = nullptr;
inline Fixed* SineTable = nullptr;
inline Fixed* SigmoidTable = nullptr;
// Entry n (1..10) = 16384 div n, the angle between neighbouring vertices; entry 0 unused.
inline std::uint16_t SideStepTable[11] = {};

// Allocates (zero-filled) and fills the tables. Calling it again rebuilds them.
void BuildTables();
// Releases the three tables; their pointers become null.
void FreeTables();

// x / 65536 in single precision.
float FixedToReal(Fixed x);
// nearest(r * 65536), ties to even. Values outside the 32-bit range saturate and NaN
// gives 0, so a wild float never becomes undefined behaviour.
Fixed RealToFixed(float r);

// A 3x3 rotation, row by row, four slots per row; the fourth slot of each row is left
// as the caller had it.
struct FixedMatrix {
  Fixed m[3][4];
};

// M = Rz(c) * Rx(a) * Ry(b): a turns about x, b about y, c about z; vectors are
// transformed as M * v. Each angle is taken modulo 16384. Needs BuildTables.
void RotationMatrix(AngleIndex a, AngleIndex b, AngleIndex c, FixedMatrix& M);
