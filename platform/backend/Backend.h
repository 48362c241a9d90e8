// The host a window system runs on: the native display (sdl/) or nothing at all
// (headless/, for tests and benchmarks). The window layer drives it; a backend never
// calls the window layer back. It hands input over as HostEvents that the window layer
// pulls, and shows what the window layer gives it as a Scene.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/DisplayChoice.h"
#include "platform/backend/HostPlacement.h"
#include "platform/gdi/HardwarePalette.h"
#include "platform/gdi/Surface.h"

// How the program wants its host window.
enum class HostMode {
  FullScreen,  // covers the display; the desktop is the display's size (the main program)
  Window,      // a normal window sized to the first top-level window shown (the merge tool)
};

// One input event from the host, in screen (desktop) coordinates. Close: the user closed
// the host window. HostLost: the display itself went away; nothing more can be shown or
// read, and the host reports it once. Resized: a host window that may change size (see
// HostPlacement.h) now has the screen size x by y. Wheel: the vertical wheel turned with
// the pointer at x, y, by `wheel`: WheelNotch (120) a notch, positive away from the user
// (the way that scrolls up), a smaller amount for part of a notch (smooth wheels,
// touchpads); the host sends it as the system reports it (a "natural" direction chosen
// by the user stays), and the window layer hands it to the window under the pointer.
struct HostEvent {
  enum class Kind { MouseMove, MouseDown, MouseUp, KeyDown, KeyUp, Char, Close, Exposed, HostLost, Resized, Wheel };
  Kind kind = Kind::MouseMove;
  int x = 0, y = 0;       // pointer position (mouse kinds and Wheel)
  int button = 1;         // 1 left, 2 right, 3 middle (MouseDown / MouseUp)
  int clicks = 1;         // 2 for the second press of a double click
  std::uint16_t key = 0;  // VK_ code (KeyDown / KeyUp)
  bool repeat = false;    // auto-repeated key press
  std::uint8_t ch = 0;    // character (Char), Latin-1
  int wheel = 0;          // the turn (Wheel), in WheelNotch parts of a notch
};

// What one notch of the wheel is worth in HostEvent::wheel (and in WM_MOUSEWHEEL).
constexpr int WheelNotch = 120;

// A top-level window's surface placed on the screen; layers are stacked bottom first.
struct SceneLayer {
  const Surface* surface = nullptr;
  int x = 0, y = 0;      // screen position of the surface's top-left pixel
  std::uint16_t id = 0;  // stable per window, so a presenter can keep per-layer state
};

struct Scene {
  int width = 0, height = 0;       // the screen
  std::vector<SceneLayer> layers;  // bottom first; the desktop is the first layer
  const HardwarePalette* palette = nullptr;
};

// A 32 x 32 monochrome cursor. Per pixel (bit 7 of byte 0 is the top-left pixel, rows of
// 4 bytes): AND 1 XOR 0 transparent, AND 0 XOR 0 black, AND 0 XOR 1 white, AND 1 XOR 1
// inverts what lies beneath.
struct CursorImage {
  static constexpr int Size = 32;
  std::array<std::uint8_t, Size * Size / 8> andMask{};
  std::array<std::uint8_t, Size * Size / 8> xorMask{};
  int hotX = 0, hotY = 0;
};

// A host window's icon: straight RGBA, 4 bytes per pixel (alpha 0 transparent, 255
// opaque), rows top to bottom.
struct HostIcon {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Called once, before anything else, when the window system starts. Opens the host
  // (a full-screen host opens its window here). False when the host cannot be had.
  virtual bool Start(HostMode mode) = 0;
  // Why Start failed when a display was there but the host could not be had, for the
  // user; empty when no display could be opened at all.
  virtual std::string StartFailure() const { return {}; }

  // The screen size in pixels; called at start-up and whenever the window layer asks for
  // SM_CXSCREEN / SM_CYSCREEN. Fixed for a full-screen host, except one placed in a
  // resizable or foreign window, which reports each change as HostEvent::Resized.
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;

  // Called in Window mode when the first top-level window is shown: the host window takes
  // this size (the screen becomes that big) and this title. Ignored in full-screen mode.
  virtual void FitHostWindow(int width, int height, const std::string& title) = 0;
  // Called when the caption of the window that the host window is fitted to changes.
  virtual void SetHostTitle(const std::string& title) = 0;
  // Called in Window mode right after FitHostWindow when the fitted window's class has an
  // icon: the host window shows it where the desktop shows window icons. A host that
  // shows no icons ignores it.
  virtual void SetHostIcon(const HostIcon& /*icon*/) {}

  // Called each time the message queue looks for input: appends waiting host events to
  // `out` without waiting.
  virtual void PollEvents(std::vector<HostEvent>& out) = 0;

  // Called when the program has nothing to do: sleeps until a host event arrives, a
  // wake descriptor (WakeOn) becomes readable or `timeoutMs` passes (-1: no limit; a
  // headless host returns at once).
  virtual void WaitEvents(int timeoutMs) = 0;
  // False for a host whose WaitEvents never sleeps (headless): a caller waiting for a
  // message then must not wait again and again.
  virtual bool CanWait() const { return true; }
  // True when the host's window lost what it showed (uncovered, resized) and the next
  // Frame will present everything again: a caller that is about to sleep presents first.
  virtual bool NeedsRedraw() const { return false; }
  // Called before each WaitEvents: the file descriptors it also watches for reading (the
  // termination signals' self-pipe, the single-instance listeners and their connections
  // still to be read), so that a signal or a second instance ends the wait at once.
  virtual void WakeOn(const std::vector<int>& /*fds*/) {}

  // Called once per idle step with the scene as it stands. Presents it when a surface's
  // dirty rows, the layers or the palette's Version changed since the last call (taking
  // the surfaces' dirty rows), then paces the call to the display refresh; a headless
  // host never waits. Returns true when something was presented.
  virtual bool Frame(Scene& scene) = 0;

  // Called when the cursor to show changes; null hides the cursor.
  virtual void SetCursor(const CursorImage* image) = 0;

  // Called when the active window's answer to the screen-save command changes: false
  // holds the system screen saver off.
  virtual void AllowScreenSaver(bool allow) = 0;

  // Called when another instance asks this one to come forward: raise the host window.
  virtual void RaiseHost() = 0;

  // The desktop's font resolution setting (the X resource Xft.dpi), which desktops set
  // to 96 times their scale; 0 when the desktop sets none.
  virtual int DesktopDpi() const { return 0; }

  // The part of the screen a picture is centred in: the whole screen, or the first
  // display of a host spanning several.
  virtual DisplayRect CentreArea() const { return DisplayRect{0, 0, ScreenWidth(), ScreenHeight()}; }
  // Called for the full-screen key of a host placed in a normal window: full screen on
  // or off. Other hosts ignore it.
  virtual void ToggleFullScreen() {}
};

// The backend chosen by QUORBS_BACKEND ("sdl", the default, or "headless").
std::unique_ptr<Backend> MakeBackendFromEnvironment();

// True for the video drivers of SDL that show nothing to anybody (off-screen, dummy): the
// SDL host refuses them, so a start without a display ends with a clear error instead of
// running unseen. Only the headless backend, asked for by name, runs without a display.
bool IsDisplaylessDriver(const char* driverName);

// The monitors --each-monitor starts a copy of the program on, as --monitor takes them:
// the Wayland outputs' names (a background, or SDL on Wayland), else the X11 displays'
// numbers (for a foreign window, only those it has a part on). Empty when no display
// answers, or the foreign window is not there or lies on no monitor; `why` then says
// which. Called before the window system starts.
std::vector<std::string> MonitorsForEachCopy(const HostPlacement& placement, std::string* why = nullptr);

// For --each-monitor on Wayland: a connection of its own that follows the outputs, so
// that an output added gets a copy too.
class MonitorWatch {
 public:
  virtual ~MonitorWatch() = default;
  // Readable when the compositor has said something.
  virtual int Fd() const = 0;
  // Reads what came (call when Fd is readable) and returns the outputs' names as they
  // stand; empty once the connection is lost.
  virtual std::vector<std::string> Names() = 0;
};
// Null where there is no Wayland compositor.
std::unique_ptr<MonitorWatch> WatchWaylandMonitors();

// The message for a start without any display.
inline constexpr const char* NoDisplayText = "no display could be opened (is DISPLAY or WAYLAND_DISPLAY set?)";
