// The random sources and the few floating-point helpers the engine needs outside the
// frame loop.
//
// A TRandomSource holds two sources: a uniform integer source (RandomInt, RandomSign)
// and the shuffled generator RAN1, which feeds the Gaussian deviates. Every engine state
// (TEngineState) owns one, so ring sets in one process draw independent streams; the
// program's own draws outside the engine (the start-up pick of a setting, the about box)
// use the program's source through the free functions below.
//
//   TRandomSource random;
//   random.RandomStartup();                 // seeded from the clock
//   std::uint16_t k = random.RandomInt(100);
//   double g = random.GaussianRandom(0.0, 79.0);
#pragma once

#include <cstdint>

class TRandomSource {
 public:
  // A uniform integer in 0..n-1; RandomInt(0) is 0.
  std::uint16_t RandomInt(std::uint16_t n);
  // Seeds the uniform source from the time of day (hours, minutes, seconds, hundredths).
  void SeedFromClock();
  // Seeds the uniform source with a fixed word, for repeatable runs (tests).
  void SeedRandom(std::uint32_t seed);

  // Next uniform deviate in [0, 1) from the shuffled generator (three linear congruential
  // generators and a 97-slot shuffle table). A negative seed re-initialises it on the
  // next call.
  double RAN1();
  // Sets the shuffled generator's seed (negative: re-initialise on the next RAN1 call).
  void SetRan1Seed(std::int32_t seed);

  // A standard normal deviate (polar Box-Muller). Every second call returns the spare
  // value cached by the call before, drawing nothing from RAN1.
  double GaussianDeviate();
  // GaussianDeviate() * sd + mean.
  double GaussianRandom(double mean, double sd);
  // Forgets a cached spare deviate, so the next GaussianDeviate draws afresh.
  void ClearGaussianSpare();
  // True when a spare deviate is waiting.
  bool GaussianSpareWaiting() const;

  // +1 or -1 with equal chance.
  std::int16_t RandomSign();

  // Start-up: seed the uniform source from the clock, clear the Gaussian spare, and set
  // the RAN1 seed to -RandomInt(256).
  void RandomStartup();

 private:
  // Uniform source: a 32-bit linear congruential generator; the high bits of the state
  // scale the range, so every n gets the well-mixed bits.
  std::uint32_t uniformSeed = 1;
  // RAN1 state.
  std::int32_t ran1Seed = 0;
  std::int32_t ix1 = 0, ix2 = 0, ix3 = 0;
  double shuffle[98] = {};  // slots 1..97
  // Gaussian spare.
  bool spareWaiting = false;
  double spare = 0.0;
};

// The program's own random source: one stream per process for the draws that belong to
// no engine state (the start-up pick of a setting, the about box's phases, the about
// picture's random bits). The free functions draw from it.
TRandomSource& ProgramRandom();
std::uint16_t RandomInt(std::uint16_t n);
void SeedFromClock();
void SeedRandom(std::uint32_t seed);
void RandomStartup();
// The program's source back to its state at program start (before RandomStartup).
void ResetRandomState();

// ln x / ln 10 for x > 0; exactly -150.0 for x <= 0.
double Log10(double x);
// x^y: exp(y ln x) for x > 0; 0 for x = 0; for x < 0, exp(y ln -x) negated when y
// rounded to the nearest integer (ties to even) is odd.
double Power(double x, double y);
// (e^2x - 1) / (e^2x + 1); 1.0 where e^2x would overflow.
double Tanh(double x);
double Sin(double x);
double Cos(double x);
double Exp(double x);
double Sqrt(double x);
double Abs(double x);
