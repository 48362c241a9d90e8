/*
 * Keeps the timers of all windows in one shared list that is only looked at on request.
 * TakeDueTimer reports a timer whose time has come and MsUntilNextTimer tells how long a wait may
 * last; both read the same replaceable clock.
 */
#include "platform/win/Timer.h"

#include <algorithm>

#include "platform/win/Window.h"
#include "platform/win/WindowState.h"

namespace {
std::uint64_t TimerNow() { return Ws().timerClock ? Ws().timerClock() : NowMs(); }
}  // namespace

void SetTimerClock(TimerClock clock) { Ws().timerClock = clock; }

UINT SetTimer(HWND hwnd, UINT id, UINT intervalMs) {
  if (!Find(hwnd) || id == 0) return 0;
  // At least 1 ms, since a zero interval would leave the timer due again the moment it was taken.
  std::uint32_t interval = std::max<std::uint32_t>(intervalMs, 1);
  for (Timer& t : Ws().timers)
    if (t.hwnd == hwnd && t.id == id) {
      t.intervalMs = interval;
      t.dueMs = TimerNow() + interval;
      return id;
    }
  Ws().timers.push_back(Timer{hwnd, id, interval, TimerNow() + interval});
  return id;
}

bool KillTimer(HWND hwnd, UINT id) {
  auto& ts = Ws().timers;
  auto it = std::find_if(ts.begin(), ts.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == ts.end()) return false;
  ts.erase(it);
  return true;
}

void ForgetTimers(HWND hwnd) {
  auto& ts = Ws().timers;
  ts.erase(std::remove_if(ts.begin(), ts.end(), [&](const Timer& t) { return t.hwnd == hwnd; }), ts.end());
}

bool TakeDueTimer(HWND filter, bool take, MSG* msg) {
  std::uint64_t now = TimerNow();
  for (Timer& t : Ws().timers) {
    if (t.dueMs > now) continue;
    if (filter && t.hwnd != filter && !IsChild(filter, t.hwnd)) continue;
    msg->hwnd = t.hwnd;
    msg->wParam = static_cast<WPARAM>(t.id);
    // Counts from now, not from the missed time: a 100 ms timer due at 1000 but taken at 1350 is
    // next due at 1450, with no burst to catch up.
    if (take) t.dueMs = now + t.intervalMs;
    return true;
  }
  return false;
}

std::optional<std::uint64_t> MsUntilNextTimer() {
  if (Ws().timers.empty()) return std::nullopt;
  std::uint64_t now = TimerNow();
  std::uint64_t best = UINT64_MAX;
  // An overdue timer counts as 0; the plain unsigned subtraction would wrap to a huge wait.
  for (const Timer& t : Ws().timers) best = std::min(best, t.dueMs > now ? t.dueMs - now : 0);
  return best;
}
