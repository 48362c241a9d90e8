// The engine's random sources and the few floating-point helpers it needs outside the
// frame loop.
//
// Two sources: a uniform integer source (RandomInt, RandomSign) seeded from the clock,
// and the shuffled generator RAN1, which feeds the Gaussian deviates.
//
//   RandomStartup();                 // once, at program start
//   std::uint16_t k = RandomInt(100);
//   double g = GaussianRandom(0.0, 79.0);
#pragma once

#include <cstdint>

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
bool GaussianSpareWaiting();

// Both sources and the spare back to their state at program start (before RandomStartup).
void ResetRandomState();

// +1 or -1 with equal chance.
std::int16_t RandomSign();

// Start-up: seed the uniform source from the clock, clear the Gaussian spare, and set
// the RAN1 seed to -RandomInt(256).
void RandomStartup();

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
