// The about box's interval timer: a 64-bit tick counter (one tick = TickSeconds), two
// stored readings and the time between them in seconds.
//
// Use, once per frame:   SampleTimer(); rate = 1.0 / ElapsedSeconds(); RestartTimer();
#pragma once

#include <cstdint>

// A tick source: returns the current count of ticks of TickSeconds.
using TimerService = std::int64_t (*)();

// The tick source in use; null until TimerStartup has found a working clock, and then
// never changed by the program (tests may put a fake clock here).
extern TimerService TimerEntry;

// The reading taken by the last RestartTimer; 0 at start. Tests may set it directly.
extern std::int64_t StartTicks;
// The reading taken by the last ReadTimer; 0 at start. Tests may set it directly.
extern std::int64_t NowTicks;

// Length of one tick in seconds.
constexpr long double TickSeconds = 8.4e-7L;
// The largest count before the counter is taken to start again at 0 (2^63 - 8).
constexpr long double WrapLimit = 9223372036854775800.0L;

// Module start-up: checks that the monotonic clock can be read and, if so, makes it the
// tick source. Without a working clock TimerEntry stays null.
void TimerStartup();

// The monotonic clock (CLOCK_MONOTONIC) in ticks of TickSeconds; the service that
// TimerStartup installs. Returns NowTicks unchanged if the clock cannot be read.
std::int64_t MonotonicTicks();

// A clock time as whole ticks of TickSeconds (rounded down); exact for any time of a
// monotonic clock (seconds >= 0, 0 <= nanoseconds < 10^9).
std::int64_t TicksFromClock(std::int64_t seconds, std::int64_t nanoseconds);

// NowTicks := the tick source's count. With no tick source the last reading is kept.
void ReadTimer();

// ReadTimer; StartTicks is not touched.
void SampleTimer();

// ReadTimer, then StartTicks := NowTicks.
void RestartTimer();

// Seconds from StartTicks to NowTicks (reads no clock). When NowTicks is not above
// StartTicks (signed comparison) the counter is taken to have wrapped past WrapLimit, so
// equal readings give (WrapLimit + 1) ticks: the result is never 0.
double ElapsedSeconds();
