/*
 * Pins down the 16.16 fixed-point arithmetic and the lookup tables built on it. Angles are indices
 * into a full turn of 16384 entries, and a value of 1.0 is 65536. Tests that read the tables use
 * TablesTest, which builds them before each test and frees them after it, because they are global
 * pointers that are null outside that span. The multiplication and conversion tests need no
 * tables. Rotation matrices are checked both against exact quarter turns and against a
 * floating-point product.
 */
#include "engine/FixedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildTables(); }
  void TearDown() override { FreeTables(); }
};

struct TableCase {
  // Points at the global table pointer, not at the table, so the entry is looked up through
  // whatever BuildTables last stored there.
  Fixed* const* Table;
  const char* Name;
  int Index;
  Fixed Value;
};

TEST_F(TablesTest, TellingEntries) {
  // Index 4096 is a quarter turn. Index 2048 is an eighth, where the cosine 0.70711 * 65536 rounds
  // to 46341, and sine entry 1 is 2 * pi / 16384 * 65536 = 25.13, stored as 25.
  const TableCase cases[] = {
      {&CosineTable, "cos", 0, 65536},
      {&CosineTable, "cos", 2048, 46341},
      {&CosineTable, "cos", 4096, 0},
      {&CosineTable, "cos", 8192, -65536},
      {&SineTable, "sin", 0, 0},
      {&SineTable, "sin", 1, 25},
      {&SineTable, "sin", 4096, 65536},
      {&SineTable, "sin", 8192, 0},
      {&SineTable, "sin", 12288, -65536},
      {&SigmoidTable, "sigmoid", 0, 162},
      {&SigmoidTable, "sigmoid", 4096, 3108},
      {&SigmoidTable, "sigmoid", 8192, 32768},
      {&SigmoidTable, "sigmoid", 12288, 62428},
      {&SigmoidTable, "sigmoid", 16383, 65374},
  };
  for (const auto& c : cases) EXPECT_EQ((*c.Table)[c.Index], c.Value) << c.Name << "[" << c.Index << "]";
}

// Every entry against the formula, allowing one raw unit where the exact value sits on a
// rounding boundary.
TEST_F(TablesTest, EveryEntryMatchesItsFormula) {
  const long double pi = 3.141592653589793238462643383279502884L;
  for (int i = 0; i < TableSize; ++i) {
    const long double theta = 2 * pi * i / TableSize;
    EXPECT_LE(std::fabs(CosineTable[i] - std::nearbyint(std::cos(theta) * 65536)), 1) << i;
    EXPECT_LE(std::fabs(SineTable[i] - std::nearbyint(std::sin(theta) * 65536)), 1) << i;
    // u runs from -3 to just under 3, so the curve passes 32768 at index 8192 and starts at
    // (tanh(-3) + 1) * 32768 = 162.
    const long double u = (i - 8192) * 6.0L / TableSize;
    EXPECT_LE(std::fabs(SigmoidTable[i] - std::nearbyint((std::tanh(u) + 1) * 32768)), 1) << i;
  }
}

TEST_F(TablesTest, SigmoidRisesStrictlyWithoutReachingTheEnds) {
  // Equal neighbours are accepted: near the ends the curve climbs only about 0.12 raw units per
  // entry, so rounding repeats values.
  for (int i = 1; i < TableSize; ++i) ASSERT_GE(SigmoidTable[i], SigmoidTable[i - 1]) << i;
  EXPECT_GT(SigmoidTable[0], 0);
  EXPECT_LT(SigmoidTable[TableSize - 1], FixedOne);
}

TEST_F(TablesTest, SideSteps) {
  // Entry n is a full turn divided by n and rounded down: 16384 / 3 gives 5461 and 16384 / 5 gives
  // 3276. Entry 0 is only a filler here, since the loop starts at 1.
  const std::uint16_t expected[11] = {0, 16384, 8192, 5461, 4096, 3276, 2730, 2340, 2048, 1820, 1638};
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(SideStepTable[n], expected[n]) << n;
}

TEST(Tables, NullBeforeBuildAndAfterFree) {
  // Freeing first makes the null check independent of what ran before, and also requires that a
  // free without a build is accepted.
  FreeTables();
  EXPECT_EQ(CosineTable, nullptr);
  BuildTables();
  ASSERT_NE(CosineTable, nullptr);
  EXPECT_NE(CosineTable, SineTable);
  EXPECT_NE(SineTable, SigmoidTable);
  BuildTables();  // rebuilding is harmless
  EXPECT_EQ(SineTable[4096], 65536);
  FreeTables();
  EXPECT_EQ(CosineTable, nullptr);
  EXPECT_EQ(SineTable, nullptr);
  EXPECT_EQ(SigmoidTable, nullptr);
}

struct MulCase {
  Fixed A, B, Product;
};

// The full product is divided by 65536 rounding down, then cut to 32 bits. -32768 * 32769 is
// -16384.5 raw units and becomes -16385, while the positive product becomes 16384. The square of
// the minimum is 2^46 after the division, whose low 32 bits are 0.
TEST(FixedMul, RoundsDownAndWraps) {
  const MulCase cases[] = {
      {-1, 1, -1},  // rounds towards minus infinity
      {1, 1, 0},
      {-65536, 1, -1},            // -1.0 times one raw step
      {65536, 65536, 65536},      // 1.0 * 1.0
      {65536, -123456, -123456},  // 1.0 leaves a value unchanged
      {3 * 65536, -2 * 65536, -6 * 65536},
      {32768, 32768, 16384},    // 0.5 * 0.5
      {-32768, 32769, -16385},  // not symmetric under negation
      {32768, 32769, 16384},
      {0x7FFFFFFF, 0x7FFFFFFF, -65536},  // (2^46 - 2^16) keeps its low 32 bits
      {std::numeric_limits<Fixed>::min(), std::numeric_limits<Fixed>::min(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedMul(c.A, c.B), c.Product) << c.A << " * " << c.B;
  // Fails at compile time if FixedMul stops being usable in constant expressions.
  static_assert(FixedMul(2 * 65536, 3 * 65536) == 6 * 65536);
}

TEST(FixedParts, IntegerPartIsTheFloor) {
  // One raw unit below zero already belongs to integer part -1; truncation towards zero would give
  // 0.
  EXPECT_EQ(IntPart(-1), -1);
  EXPECT_EQ(IntPart(-32768), -1);  // -0.5
  EXPECT_EQ(IntPart(65535), 0);
  EXPECT_EQ(IntPart(319 * 65536 + 65535), 319);
  EXPECT_EQ(IntPart(std::numeric_limits<Fixed>::min()), -32768);
  EXPECT_EQ(FromInt(-10), -10 * 65536);
  EXPECT_EQ(FromInt(32767), 32767 * 65536);
  EXPECT_EQ(FromInt(65536 + 5), 5 * 65536);  // 16-bit integer part
}

TEST(FixedConversions, RealToFixedRoundsToNearestEven) {
  // The inputs divided by 65536 are exact halves of a raw unit, since dividing by a power of two
  // loses nothing in a float. Thus 1.5 and 2.5 both go to 2, and 3.5 goes to 4.
  struct Case {
    float Real;
    Fixed Raw;
  } cases[] = {
      {1.0f, 65536},
      {-1.0f, -65536},
      {0.5f, 32768},
      {1.5f / 65536, 2},
      {2.5f / 65536, 2},
      {-2.5f / 65536, -2},
      {3.5f / 65536, 4},
      {0.0f, 0},
      {1e20f, std::numeric_limits<Fixed>::max()},  // saturates rather than overflows
      {-1e20f, std::numeric_limits<Fixed>::min()},
      {std::numeric_limits<float>::infinity(), std::numeric_limits<Fixed>::max()},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RealToFixed(c.Real), c.Raw) << c.Real;
}

TEST(FixedConversions, FixedToRealIsExactForRepresentableValues) {
  EXPECT_EQ(FixedToReal(65536), 1.0f);
  EXPECT_EQ(FixedToReal(-32768), -0.5f);
  EXPECT_EQ(FixedToReal(1), 1.0f / 65536);
  EXPECT_EQ(FixedToReal(0), 0.0f);
  // 0x00FFFFFF fills all 24 significant bits of a float; an odd value one bit longer, such as
  // 0x01000001, would not survive the trip.
  for (Fixed x : {0, 1, -1, 12345, -654321, 65520, 0x00FFFFFF})
    EXPECT_EQ(RealToFixed(FixedToReal(x)), x) << x;  // within float's 24 bits: round trip
}

TEST_F(TablesTest, RotationMatrixCases) {
  struct Case {
    AngleIndex A, B, C;
    Fixed Rows[3][3];
  } cases[] = {
      {0, 0, 0, {{65536, 0, 0}, {0, 65536, 0}, {0, 0, 65536}}},
      {4096, 0, 0, {{65536, 0, 0}, {0, 0, -65536}, {0, 65536, 0}}},
      {16384 + 4096, 0, 16384, {{65536, 0, 0}, {0, 0, -65536}, {0, 65536, 0}}},  // wraps
      {0, 4096, 0, {{0, 0, 65536}, {0, 65536, 0}, {-65536, 0, 0}}},              // about y
      {0, 0, 4096, {{0, -65536, 0}, {65536, 0, 0}, {0, 0, 65536}}},              // about z
  };
  for (const auto& c : cases) {
    FixedMatrix M;
    // A marker in the fourth column shows whether RotationMatrix writes beyond the 3 x 3 part,
    // which it must leave alone.
    for (auto& row : M.m) row[3] = 0x5A5A5A5A;
    RotationMatrix(c.A, c.B, c.C, M);
    for (int r = 0; r < 3; ++r) {
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(M.m[r][k], c.Rows[r][k]) << c.A << "," << c.B << "," << c.C << " m" << r + 1 << k + 1;
      EXPECT_EQ(M.m[r][3], 0x5A5A5A5A) << "fourth slot of row " << r + 1;
    }
  }
}

// A general rotation against Rz(c) Rx(a) Ry(b) in floating point.
TEST_F(TablesTest, RotationMatrixMatchesTheProductOfThreeTurns) {
  const AngleIndex a = 1000, b = 5000, c = 12000;
  const double pi = 3.14159265358979323846;
  const double A = 2 * pi * a / 16384, B = 2 * pi * b / 16384, C = 2 * pi * c / 16384;
  const double rz[3][3] = {{std::cos(C), -std::sin(C), 0}, {std::sin(C), std::cos(C), 0}, {0, 0, 1}};
  const double rx[3][3] = {{1, 0, 0}, {0, std::cos(A), -std::sin(A)}, {0, std::sin(A), std::cos(A)}};
  const double ry[3][3] = {{std::cos(B), 0, std::sin(B)}, {0, 1, 0}, {-std::sin(B), 0, std::cos(B)}};
  double t[3][3] = {}, m[3][3] = {};
  // The order matters, as rotations do not commute: t becomes Rz * Rx and is then multiplied by Ry
  // on the right, so a column vector is turned about y first. Both sums rely on t and m starting
  // at zero.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) t[i][j] += rz[i][k] * rx[k][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[i][j] += t[i][k] * ry[k][j];
  FixedMatrix M{};
  RotationMatrix(a, b, c, M);
  // 1e-4 is about 6.5 raw units, which leaves room for rounded table entries and products.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(M.m[i][j] / 65536.0, m[i][j], 1e-4) << i << j;
}

}  // namespace
