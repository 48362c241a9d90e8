// Timers: WM_TIMER (wParam = the timer id) to a window every interval, produced by the
// queue when nothing else waits. Intervals are wall-clock milliseconds; a timer that is
// late fires once, not once per missed interval. A timer is due from the moment its
// interval has passed (due time <= now).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Types.h"
#include "platform/win/Messages.h"

// Starts (or restarts) timer `id` of a window; returns id, or 0 for a bad window or id 0.
UINT SetTimer(HWND hwnd, UINT id, UINT intervalMs);
// Stops it; false when there was no such timer.
bool KillTimer(HWND hwnd, UINT id);

// The clock the timers read, in milliseconds; null (and the start of every window system)
// is the window system's own clock. Tests set a clock they move by hand:
//   static std::uint64_t now = 1000;
//   SetTimerClock([] { return now; });
using TimerClock = std::uint64_t (*)();
void SetTimerClock(TimerClock clock);

// For the queue: a due timer's window and id in msg (rescheduled when `take`).
bool TakeDueTimer(HWND filter, bool take, MSG* msg);
// Milliseconds until the next timer is due (0 when one is due), none without timers.
std::optional<std::uint64_t> MsUntilNextTimer();
