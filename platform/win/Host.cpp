/*
 * Owns the backend and starts it on the first call to Host(), so that merely choosing a mode or
 * asking whether it runs opens nothing. Frames are built from the window tree as borrowed layers
 * and passed to that backend. ShutdownWindowSystem undoes the start, after which the next use
 * begins again.
 */
#include "platform/win/Host.h"

#include <errno.h>  // program_invocation_short_name

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/win/Cursor.h"
#include "platform/win/NonClient.h"
#include "platform/win/TerminationSignals.h"
#include "platform/win/UiScale.h"
#include "platform/win/WindowState.h"

namespace {

struct HostState {
  std::unique_ptr<Backend> backend;
  HostMode mode = HostMode::FullScreen;
  bool started = false;
};

HostState& State() {
  static HostState state;
  return state;
}

}  // namespace

void UseBackend(std::unique_ptr<Backend> backend) {
  // Must come before the new backend is stored, because the shutdown drops whichever one is held.
  if (State().started) ShutdownWindowSystem();
  State().backend = std::move(backend);
}

void SetHostMode(HostMode mode) { State().mode = mode; }

bool HostIsWindowed() { return State().mode == HostMode::Window; }

bool HostStarted() { return State().started; }

Backend& Host() {
  HostState& s = State();
  if (!s.backend) s.backend = MakeBackendFromEnvironment();
  if (!s.started) {
    // Set before Start, so that a call to Host() made while starting does not start it twice.
    s.started = true;
    if (!s.backend->Start(s.mode)) {
      const std::string why = s.backend->StartFailure();
      // There is no way to go on without a display, so a failed start ends the process with code
      // 1.
      std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.empty() ? NoDisplayText : why.c_str());
      std::exit(1);
    }
    // A cursor chosen before the start (the hourglass of start-up) shows now, at the UI
    // scale of the display the host has just measured: the window system, which is being
    // started, has not recorded that display yet.
    if (HCURSOR c = GetCursor())
      s.backend->SetCursor(ShownCursorImage(c, UiScaleOn(s.backend->ScreenWidth(), s.backend->ScreenHeight())));
  }
  return *s.backend;
}

void ShutdownWindowSystem() {
  ReleaseTerminationSignals();
  ResetWindowSystemState();
  SetNonClientScale(100);
  ForgetCursors();
  CloseInstanceListeners();
  // The backend goes after the windows and cursors. The host mode is kept and applies to the next
  // start.
  State().backend.reset();
  State().started = false;
}

Scene BuildScene() {
  EnsureStarted();
  // The layers and the palette are plain pointers into live windows, so the scene must be used
  // before any window is changed or destroyed.
  Scene scene;
  Window* d = Find(Ws().desktop);
  scene.width = d->rect.Width();
  scene.height = d->rect.Height();
  scene.palette = &TheHardwarePalette();
  scene.layers.push_back(SceneLayer{d->surface.get(), 0, 0, d->self.value});
  // Children are kept topmost first; walking backwards lets later layers cover earlier ones.
  for (auto it = d->children.rbegin(); it != d->children.rend(); ++it) {
    Window* w = Find(*it);
    if (!w || !(w->style & WS_VISIBLE) || !w->surface) continue;
    scene.layers.push_back(SceneLayer{w->surface.get(), w->rect.left, w->rect.top, w->self.value});
  }
  return scene;
}

bool PresentFrame() {
  Scene scene = BuildScene();
  return Host().Frame(scene);
}
