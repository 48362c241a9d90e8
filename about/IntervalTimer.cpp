/*
 * Measures the time between two clock readings in ticks of 840 ns. TimerStartup installs
 * MonotonicTicks as the source, ReadTimer stores its count in NowTicks, and RestartTimer copies
 * that to StartTicks. ElapsedSeconds works only on these two, so it has to follow SampleTimer and
 * precede RestartTimer.
 */
#include "about/IntervalTimer.h"

#include <ctime>

TimerService TimerEntry = nullptr;
std::int64_t StartTicks = 0;
std::int64_t NowTicks = 0;

namespace {

// 10^9 ns = 1190476 ticks of 840 ns plus 160 ns; splitting the seconds this way keeps the
// conversion exact without a 128-bit product.
constexpr std::int64_t NsPerTick = 840;
constexpr std::int64_t WholeTicksPerSecond = 1'000'000'000 / NsPerTick;
constexpr std::int64_t SpareNsPerSecond = 1'000'000'000 % NsPerTick;

bool ReadClock(timespec& now) { return clock_gettime(CLOCK_MONOTONIC, &now) == 0; }

}  // namespace

std::int64_t TicksFromClock(std::int64_t seconds, std::int64_t nanoseconds) {
  // For 21 s this is 24999996 whole ticks plus 3360 / 840 = 4, so 25000000.
  return seconds * WholeTicksPerSecond + (seconds * SpareNsPerSecond + nanoseconds) / NsPerTick;
}

std::int64_t MonotonicTicks() {
  timespec now{};
  if (!ReadClock(now)) return NowTicks;
  return TicksFromClock(now.tv_sec, now.tv_nsec);
}

void TimerStartup() {
  timespec probe{};
  TimerEntry = ReadClock(probe) ? &MonotonicTicks : nullptr;
}

void ReadTimer() {
  if (TimerEntry != nullptr) NowTicks = TimerEntry();
}

void SampleTimer() { ReadTimer(); }

void RestartTimer() {
  ReadTimer();
  StartTicks = NowTicks;
}

double ElapsedSeconds() {
  const long double start = static_cast<long double>(StartTicks);
  const long double now = static_cast<long double>(NowTicks);
  // Equal readings give about 7.7e12 s, so a rate of 1.0 / ElapsedSeconds() comes out near 0.
  const long double ticks = NowTicks > StartTicks ? now - start : WrapLimit - (start - now) + 1.0L;
  return static_cast<double>(ticks * TickSeconds);
}
