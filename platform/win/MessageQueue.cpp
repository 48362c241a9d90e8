#include "platform/win/MessageQueue.h"

#include <algorithm>
#include <limits>

#include "platform/backend/Backend.h"
#include "platform/win/Host.h"
#include "platform/win/Input.h"
#include "platform/Keys.h"
#include "platform/win/Paint.h"
#include "platform/win/TerminationSignals.h"
#include "platform/win/Timer.h"
#include "platform/win/Window.h"
#include "platform/win/WindowState.h"

namespace {

bool Matches(const MSG& m, HWND filter, UINT min, UINT max) {
  if (filter && m.hwnd != filter && !IsChild(filter, m.hwnd)) return false;
  if ((min || max) && (m.message < min || m.message > max)) return false;
  return true;
}

bool InputWaiting() {
  const auto& q = Ws().posted;
  return std::any_of(q.begin(), q.end(), [](const QueuedMessage& m) { return m.input; });
}

// Host events are routed one at a time, each once the messages made from the one before
// were taken: focus, capture and key state are then those of the moment the event's
// messages come out, as though the window system had routed it just then.
void PumpHost() {
  // A termination signal ends the program as a shell expects: exit code 128 + signal.
  if (int signal = TakeTerminationSignal()) CloseMainWindowAndEndLoops(128 + signal);
  std::vector<HostEvent> events;
  Host().PollEvents(events);
  WindowSystem& ws = Ws();
  ws.hostInput.insert(ws.hostInput.end(), events.begin(), events.end());
  while (!ws.hostInput.empty() && !InputWaiting()) {
    HostEvent e = ws.hostInput.front();
    ws.hostInput.pop_front();
    RouteHostEvent(e);
  }
  PollInstanceListeners();
}

MSG Make(HWND h, UINT m, WPARAM w, LPARAM l) {
  MSG msg;
  msg.hwnd = h;
  msg.message = m;
  msg.wParam = w;
  msg.lParam = l;
  msg.time = static_cast<std::uint32_t>(NowMs());
  msg.pt = Ws().pointer;
  return msg;
}

// How long the wait may sleep: until the next timer or until a connection on a
// single-instance listener runs out of time; -1 (no limit) when neither is pending.
int WaitTimeoutMs() {
  std::optional<std::uint64_t> due = MsUntilNextTimer();
  if (auto connection = MsUntilInstanceTimeout()) due = due ? std::min(*due, *connection) : *connection;
  if (!due) return -1;
  return static_cast<int>(std::min<std::uint64_t>(*due, std::numeric_limits<int>::max()));
}

}  // namespace

LRESULT SendMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(h);
  if (!w || !w->proc) return 0;
  return w->proc(h, message, wParam, lParam);
}

bool PostMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  if (h && !Find(h)) return false;
  Ws().posted.push_back(QueuedMessage{Make(h, message, wParam, lParam)});
  return true;
}

bool PostInputMessage(HWND h, UINT message, WPARAM wParam, LPARAM lParam, KeyChange change) {
  if (h && !Find(h)) return false;
  Ws().posted.push_back(QueuedMessage{Make(h, message, wParam, lParam), true, change});
  return true;
}

void PostQuitMessage(int exitCode) {
  WindowSystem& ws = Ws();
  ws.quitPosted = true;
  ws.quitCode = static_cast<WPARAM>(ws.forcedQuitCode ? ws.forcedQuitCode : exitCode);
}

void EndMessageLoops(int exitCode) {
  WindowSystem& ws = Ws();
  if (!ws.forcedQuitCode) ws.forcedQuitCode = exitCode ? exitCode : 1;
  PostQuitMessage(ws.forcedQuitCode);
}

bool MessageLoopsEnded() { return Ws().forcedQuitCode != 0; }

bool PeekMessage(MSG* msg, HWND filter, UINT min, UINT max, UINT remove) {
  EnsureStarted();
  if (!msg) return false;
  PumpHost();
  WindowSystem& ws = Ws();
  auto& q = ws.posted;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (!Matches(it->msg, filter, min, max)) continue;
    *msg = it->msg;
    if (remove & PM_REMOVE) {
      // The key state moves with the messages as they are taken.
      if (it->change.key >= 0 && it->change.key < 256) ws.keyDown[it->change.key] = it->change.state;
      q.erase(it);
    }
    return true;
  }
  if (ws.quitPosted && !filter) {
    *msg = Make(HWND(), WM_QUIT, ws.quitCode, 0);
    if (remove & PM_REMOVE) ws.quitPosted = false;
    return true;
  }
  if (!min && !max) {
    if (HWND p = NextWindowToPaint(filter)) {
      *msg = Make(p, WM_PAINT, 0, 0);
      return true;
    }
  }
  if ((!min && !max) || (WM_TIMER >= min && WM_TIMER <= max)) {
    if (TakeDueTimer(filter, remove & PM_REMOVE, msg)) {
      MSG base = Make(msg->hwnd, WM_TIMER, msg->wParam, 0);
      *msg = base;
      return true;
    }
  }
  return false;
}

bool GetMessage(MSG* msg, HWND filter, UINT min, UINT max) {
  while (!PeekMessage(msg, filter, min, max, PM_REMOVE)) WaitMessage();
  return msg->message != WM_QUIT;
}

void WaitMessage() {
  // Sleeps until a message is there: host input, a due timer, a termination signal (its
  // self-pipe wakes the host) or a second instance on a single-instance listener (the
  // host watches their descriptors too). No timeout but the next timer's and a waiting
  // connection's: idle, nothing wakes the program. A wake that finds no message sleeps
  // again, so it costs a poll and no idle step or frame.
  Backend& host = Host();
  std::vector<int> wakeFds;
  MSG m;
  while (!PeekMessage(&m, HWND(), 0, 0, PM_NOREMOVE)) {
    // An uncovered host window is shown again before sleeping on.
    if (host.NeedsRedraw()) PresentFrame();
    // Asked afresh each time: windows of a class come and go, connections are taken.
    wakeFds.clear();
    if (TerminationWakeFd() >= 0) wakeFds.push_back(TerminationWakeFd());
    AppendInstanceWakeFds(wakeFds);
    host.WakeOn(wakeFds);
    host.WaitEvents(WaitTimeoutMs());
    if (!host.CanWait()) return;
  }
}

bool TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN || !Find(msg->hwnd)) return false;
  switch (msg->wParam) {
    case VK_RETURN:
    case VK_TAB:
    case VK_BACK:
    case VK_ESCAPE: return PostMessage(msg->hwnd, WM_CHAR, msg->wParam, msg->lParam);
    default: return false;
  }
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  return SendMessage(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}
