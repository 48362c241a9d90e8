/*
 * Checks TRandomSource and the numeric helpers against values worked out apart from them.
 * Ran1Model repeats the shuffled generator, and tests that seed model and source alike compare
 * them draw by draw, so an extra or missing draw shows up as a mismatch. RAN1 and the Gaussian
 * deviates are seeded through SetRan1Seed, RandomInt and RandomSign through SeedRandom. Gaussian
 * deviates come in pairs with the second kept as a spare, which has to be cleared before a
 * sequence can be repeated.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// An independent model of the shuffled generator: integer states in 64 bits, the
// shuffle table in long double.
class Ran1Model {
 public:
  // All three states derive from the one seed. The 64 bits matter: for INT32_MIN + 1, 54773 - seed
  // is 2147538420, past the signed 32-bit limit. Seed -1 starts ix1 at 54774; the next step makes
  // it 63107, which also becomes ix2. The loop then fills slots 1 to 97.
  explicit Ran1Model(std::int64_t seed) {
    ix1 = (54773 - seed) % 259200;
    ix1 = (7141 * ix1 + 54773) % 259200;
    ix2 = ix1 % 134456;
    ix1 = (7141 * ix1 + 54773) % 259200;
    ix3 = ix1 % 243000;
    for (int j = 1; j <= 97; ++j) {
      ix1 = (7141 * ix1 + 54773) % 259200;
      ix2 = (8121 * ix2 + 28411) % 134456;
      table[j] = Slot();
    }
  }
  // The slot is read before it is refilled, so a result was made on an earlier call or in the
  // constructor. ix3 alone picks the slot: 0 gives 1, and its largest value, 242999, gives 1 + 96
  // = 97.
  long double Next() {
    ix1 = (7141 * ix1 + 54773) % 259200;
    ix2 = (8121 * ix2 + 28411) % 134456;
    ix3 = (4561 * ix3 + 51349) % 243000;
    lastSlot = 1 + (97 * ix3) / 243000;
    const long double result = table[lastSlot];
    table[lastSlot] = Slot();
    return result;
  }
  std::int64_t lastSlot = 0;

 private:
  // ix1 gives the coarse steps and ix2 fills the gap between them: the constants are close to
  // 1/134456 and 1/259200, so the value is about (ix1 + ix2 / 134456) / 259200.
  long double Slot() const { return (ix1 + ix2 * 7.4373773e-6L) * 3.8580247e-6L; }
  std::int64_t ix1, ix2, ix3;
  long double table[98] = {};
};

TEST(Ran1, FollowsTheRecurrenceFromKnownSeeds) {
  TRandomSource random;
  for (std::int32_t seed : {-1, -17, -255, -100000, INT32_MIN + 1}) {
    random.SetRan1Seed(seed);
    Ran1Model model(seed);
    for (int i = 0; i < 2000; ++i) {
      const double got = random.RAN1();
      const long double want = model.Next();
      ASSERT_NEAR(got, static_cast<double>(want), 1e-12) << "seed " << seed << " draw " << i;
      ASSERT_GE(model.lastSlot, 1);
      ASSERT_LE(model.lastSlot, 97);
    }
  }
}

// Slot 0 is never written and stays 0.0, so a draw from it would show as exactly zero;
// a draw past slot 97 would read outside the table (the sanitizer build catches that).
TEST(Ran1, DrawsOnlyFilledSlotsOverManyCalls) {
  TRandomSource random;
  random.SetRan1Seed(-42);
  for (int i = 0; i < 300000; ++i) {
    const double x = random.RAN1();
    ASSERT_GT(x, 0.0) << i;
    // The eight-digit scale constants are a hair above the exact reciprocals, so the
    // very largest states give values a few parts in 10^9 above 1.
    ASSERT_LT(x, 1.0 + 3e-9) << i;
  }
}

// Only a negative seed restarts the generator; 0 or a positive seed lets it run on.
TEST(Ran1, NonNegativeSeedContinuesTheSequence) {
  TRandomSource random;
  random.SetRan1Seed(-3);
  random.RAN1();
  random.SetRan1Seed(0);
  const double next = random.RAN1();
  random.SetRan1Seed(-3);
  random.RAN1();
  EXPECT_EQ(random.RAN1(), next);
  random.SetRan1Seed(-3);
  // The first draw after a restart differs from next, so the seed of 0 did not restart the
  // generator.
  EXPECT_NE(random.RAN1(), next);
}

TEST(Gaussian, SecondCallReturnsTheSpareWithoutDrawing) {
  TRandomSource random;
  // Sequence A: two deviates, then a RAN1 draw. Sequence B: one deviate, then the draw.
  // The draws must be the same, because the second deviate is the cached spare.
  random.ClearGaussianSpare();
  random.SetRan1Seed(-7);
  const double first = random.GaussianDeviate();
  EXPECT_TRUE(random.GaussianSpareWaiting());
  const double second = random.GaussianDeviate();
  EXPECT_FALSE(random.GaussianSpareWaiting());
  const double afterTwo = random.RAN1();

  random.ClearGaussianSpare();
  random.SetRan1Seed(-7);
  EXPECT_EQ(random.GaussianDeviate(), first);
  const double afterOne = random.RAN1();
  EXPECT_EQ(afterOne, afterTwo);
  EXPECT_NE(first, second);
}

TEST(Gaussian, PolarPairFromTheModel) {
  TRandomSource random;
  random.ClearGaussianSpare();
  random.SetRan1Seed(-11);
  Ran1Model model(-11);
  long double p, q, r;
  // Points outside the unit circle are rejected, and so is the origin, where the logarithm and
  // division below would fail. A rejected try still costs two draws, so source and model must
  // reject alike to stay in step.
  do {
    p = 2 * model.Next() - 1;
    q = 2 * model.Next() - 1;
    r = p * p + q * q;
  } while (r >= 1 || r == 0);
  const long double fac = std::sqrt(-2 * std::log(r) / r);
  // The deviate made from q, the second draw, is returned first; the one from p is the spare.
  EXPECT_NEAR(random.GaussianDeviate(), static_cast<double>(q * fac), 1e-9);
  EXPECT_NEAR(random.GaussianDeviate(), static_cast<double>(p * fac), 1e-9);
}

TEST(Gaussian, RandomScalesAndShifts) {
  TRandomSource random;
  random.ClearGaussianSpare();
  random.SetRan1Seed(-5);
  const double g = random.GaussianDeviate();
  // Without this the next call would return the spare of g's pair instead of g again.
  random.ClearGaussianSpare();
  random.SetRan1Seed(-5);
  EXPECT_DOUBLE_EQ(random.GaussianRandom(100.0, 79.0), g * 79.0 + 100.0);
}

TEST(Gaussian, MomentsOfManyDeviates) {
  TRandomSource random;
  random.ClearGaussianSpare();
  random.SetRan1Seed(-99);
  double sum = 0, sumSq = 0;
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    const double g = random.GaussianDeviate();
    sum += g;
    sumSq += g * g;
  }
  // Over 100000 deviates the mean has a standard error near 0.003 and the mean square near 0.0045,
  // well inside 0.02.
  EXPECT_NEAR(sum / n, 0.0, 0.02);
  EXPECT_NEAR(sumSq / n, 1.0, 0.02);
}

TEST(RandomIntTest, EmptyAndSingleRanges) {
  TRandomSource random;
  random.SeedRandom(12345);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(random.RandomInt(0), 0);
    ASSERT_EQ(random.RandomInt(1), 0);
  }
}

TEST(RandomIntTest, StaysInRangeAndCoversIt) {
  TRandomSource random;
  random.SeedRandom(777);
  for (std::uint16_t n : {2, 3, 10, 100, 160, 256, 16384, 65535}) {
    // Coverage is checked for small n only: 20000 draws give each of 256 values about 78 hits, but
    // each of 16384 values barely more than one.
    std::vector<int> seen(n < 300 ? n : 0);
    for (int i = 0; i < 20000; ++i) {
      const std::uint16_t k = random.RandomInt(n);
      ASSERT_LT(k, n);
      if (!seen.empty()) seen[k]++;
    }
    for (std::size_t v = 0; v < seen.size(); ++v) EXPECT_GT(seen[v], 0) << "n " << n << " value " << v;
  }
}

TEST(RandomIntTest, SeedingRepeats) {
  TRandomSource random;
  random.SeedRandom(99);
  const std::uint16_t a = random.RandomInt(50000), b = random.RandomInt(50000);
  random.SeedRandom(99);
  EXPECT_EQ(random.RandomInt(50000), a);
  EXPECT_EQ(random.RandomInt(50000), b);
}

TEST(RandomSignTest, PlusAndMinusRoughlyEvenly) {
  TRandomSource random;
  random.SeedRandom(2024);
  int plus = 0, minus = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::int16_t s = random.RandomSign();
    ASSERT_TRUE(s == 1 || s == -1);
    (s == 1 ? plus : minus)++;
  }
  EXPECT_NEAR(plus / 20000.0, 0.5, 0.03);
}

TEST(RandomStartupTest, ClearsTheSpareAndReinitialisesRan1) {
  TRandomSource random;
  random.SetRan1Seed(-1);
  random.GaussianDeviate();
  ASSERT_TRUE(random.GaussianSpareWaiting());
  random.RandomStartup();
  EXPECT_FALSE(random.GaussianSpareWaiting());
  const double x = random.RAN1();
  EXPECT_GE(x, 0.0);
  EXPECT_LT(x, 1.0 + 3e-9);
}

TEST(NumericHelpers, Log10) {
  struct Case {
    double X, Want, Tolerance;
  } cases[] = {
      {0.0, -150.0, 0}, {-5.0, -150.0, 0}, {1.0, 0.0, 0}, {96.0, 1.98227, 1e-5}, {100.0, 2.0, 1e-12}, {1.0, 0.0, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(Log10(c.X), c.Want, c.Tolerance) << c.X;
  EXPECT_EQ(Log10(std::nan("")), -150.0);
}

// A zero base gives 0 even for exponents 0 and -3. A negative base takes |x|^y and its sign from
// the exponent rounded to an integer: 3 is odd, giving -8; 2.5 rounds to 2 and 3.5 to 4, both
// even, so the results are positive; 1/3 rounds to 0, giving +2.
TEST(NumericHelpers, Power) {
  struct Case {
    double X, Y, Want;
  } cases[] = {
      {0.0, 5.0, 0.0},          {0.0, -3.0, 0.0},        {0.0, 0.0, 0.0},     {-2.0, 3.0, -8.0},
      {-2.0, 2.0, 4.0},         {-8.0, 1.0 / 3.0, 2.0},  {2.0, 10.0, 1024.0}, {0.25, 0.5, 0.5},
      {-2.0, 2.5, 5.656854249}, {-2.0, 3.5, 11.3137085},  // ties to even
      {1.0, 123.0, 1.0},
  };
  for (const auto& c : cases) EXPECT_NEAR(Power(c.X, c.Y), c.Want, 1e-8) << c.X << "^" << c.Y;
}

TEST(NumericHelpers, Tanh) {
  EXPECT_EQ(Tanh(0.0), 0.0);
  EXPECT_NEAR(Tanh(1.0), std::tanh(1.0), 1e-15);
  EXPECT_NEAR(Tanh(-3.0), std::tanh(-3.0), 1e-15);
  EXPECT_EQ(Tanh(400.0), 1.0);  // e^800 overflows; the value is 1
  EXPECT_EQ(Tanh(-400.0), -1.0);
  EXPECT_EQ(Abs(-2.5), 2.5);
}

}  // namespace
