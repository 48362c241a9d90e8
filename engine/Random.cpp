// Uniform source, the shuffled generator RAN1, Gaussian deviates and numeric helpers.
#include "engine/Random.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

// RAN1's three generators.
constexpr std::int32_t M1 = 259200, IA1 = 7141, IC1 = 54773;
// The step IA * ix + IC fits in a signed 32-bit integer for all three generators; the largest
// case, 7141 * 259199 + 54773, is 1850994832.
constexpr std::int32_t M2 = 134456, IA2 = 8121, IC2 = 28411;
constexpr std::int32_t M3 = 243000, IA3 = 4561, IC3 = 51349;
constexpr double RM1 = 3.8580247e-6;
constexpr double RM2 = 7.4373773e-6;

}  // namespace

TRandomSource& ProgramRandom() {
  static TRandomSource source;
  return source;
}

std::uint16_t TRandomSource::RandomInt(std::uint16_t n) {
  uniformSeed = uniformSeed * 1664525u + 1013904223u;
  // The high word of the 64-bit product scales the state to the range without a division: with n =
  // 100, a state of 0x80000000 gives 50. The state is below 2^32, so the result stays below n.
  return static_cast<std::uint16_t>((static_cast<std::uint64_t>(uniformSeed) * n) >> 32);
}

void TRandomSource::SeedRandom(std::uint32_t seed) { uniformSeed = seed; }

void TRandomSource::SeedFromClock() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto hundredths = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 10;
  // 00:01:02.34 gives 6234. Sources seeded within the same hundredth of a second get the same
  // stream.
  uniformSeed = static_cast<std::uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 +
                                           hundredths);
}

void TRandomSource::SetRan1Seed(std::int32_t seed) { ran1Seed = seed; }

double TRandomSource::RAN1() {
  if (ran1Seed < 0) {
    // 64-bit for the first step only, so that any negative seed is safe.
    ix1 = static_cast<std::int32_t>((IC1 - static_cast<std::int64_t>(ran1Seed)) % M1);
    ix1 = (IA1 * ix1 + IC1) % M1;
    ix2 = ix1 % M2;
    ix1 = (IA1 * ix1 + IC1) % M1;
    ix3 = ix1 % M3;
    for (int j = 1; j <= 97; ++j) {
      ix1 = (IA1 * ix1 + IC1) % M1;
      ix2 = (IA2 * ix2 + IC2) % M2;
      shuffle[j] = (ix1 + ix2 * RM2) * RM1;
    }
    // No longer negative, so later calls skip the set-up and carry on from the current state.
    ran1Seed = 1;
  }
  ix1 = (IA1 * ix1 + IC1) % M1;
  ix2 = (IA2 * ix2 + IC2) % M2;
  ix3 = (IA3 * ix3 + IC3) % M3;
  // ix3 is 0..242999, so j is 1..97 and slot 0 is never used; ix3 = 121500 gives 49.
  const int j = 1 + (97 * ix3) / M3;
  const double result = shuffle[j];
  shuffle[j] = (ix1 + ix2 * RM2) * RM1;
  return result;
}

double TRandomSource::GaussianDeviate() {
  if (spareWaiting) {
    spareWaiting = false;
    return spare;
  }
  double p, q, r;
  do {
    p = 2.0 * RAN1() - 1.0;
    q = 2.0 * RAN1() - 1.0;
    r = p * p + q * q;
  } while (r >= 1.0 || r == 0.0);  // r = 0 would divide by zero below
  // r is below 1, so the logarithm is negative and the root real. With p = q = 0.5, r is 0.5, fac
  // about 1.665 and both deviates about 0.833.
  const double fac = std::sqrt(-2.0 * std::log(r) / r);
  spare = p * fac;
  spareWaiting = true;
  return q * fac;
}

double TRandomSource::GaussianRandom(double mean, double sd) { return GaussianDeviate() * sd + mean; }

void TRandomSource::ClearGaussianSpare() { spareWaiting = false; }

bool TRandomSource::GaussianSpareWaiting() const { return spareWaiting; }

// The program's own stream, for the callers outside the engine.
std::uint16_t RandomInt(std::uint16_t n) { return ProgramRandom().RandomInt(n); }
void SeedFromClock() { ProgramRandom().SeedFromClock(); }
void SeedRandom(std::uint32_t seed) { ProgramRandom().SeedRandom(seed); }
void RandomStartup() { ProgramRandom().RandomStartup(); }
void ResetRandomState() { ProgramRandom() = TRandomSource{}; }

std::int16_t TRandomSource::RandomSign() { return (RandomInt(1024) & 8) != 0 ? 1 : -1; }

void TRandomSource::RandomStartup() {
  // Comes first because the RAN1 seed below is drawn from the source it seeds.
  SeedFromClock();
  spareWaiting = false;
  ran1Seed = -static_cast<std::int32_t>(RandomInt(256));
}

double Log10(double x) {
  if (!(x > 0.0)) return -150.0;
  return std::log(x) / std::log(10.0);
}

double Power(double x, double y) {
  if (x > 0.0) return std::exp(y * std::log(x));
  // Zero for every y, so Power(0, 0) is 0 where std::pow gives 1.
  if (x == 0.0) return 0.0;
  const double p = std::exp(y * std::log(-x));
  // fmod keeps the sign of y, hence the test against 0 rather than 1: y = -3 leaves -1 and still
  // counts as odd.
  return std::fmod(std::nearbyint(y), 2.0) != 0.0 ? -p : p;
}

double Tanh(double x) {
  if (x > 20.0) return 1.0;  // e^2x would overflow; the formula's value rounds to 1 there
  // Large negative x needs no guard: e decays to 0 and the quotient to -1.
  const double e = std::exp(2.0 * x);
  return (e - 1.0) / (e + 1.0);
}

double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Exp(double x) { return std::exp(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Abs(double x) { return std::fabs(x); }
