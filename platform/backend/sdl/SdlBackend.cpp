#include "platform/backend/sdl/SdlBackend.h"

#include <errno.h>  // program_invocation_short_name

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/Keys.h"
#include "platform/backend/CursorMasks.h"
#include "platform/backend/HostPlacement.h"
#include "platform/backend/sdl/CpuPresenter.h"
#include "platform/backend/sdl/DisplayWatch.h"
#include "platform/backend/sdl/ForeignWindow.h"
#include "platform/backend/sdl/GlPresenter.h"
#include "platform/backend/sdl/GlProbe.h"
#include "platform/backend/sdl/HostWait.h"
#include "platform/backend/sdl/PresenterChoice.h"
#include "platform/backend/sdl/SdlKeys.h"
#include "platform/backend/sdl/SurfacePresenter.h"
#include "platform/backend/sdl/VideoDriverOrder.h"
#include "platform/backend/sdl/WindowVisibility.h"
#include "platform/backend/sdl/X11Presenter.h"

namespace {

// SDL's X11 event pump tells the display of activity this often while the screen saver
// is held off.
constexpr int SaverTickleMs = 30000;
// While the window is unseen, the idle step runs once in this long at most.
constexpr int HiddenWaitMs = 1000;

// True when SDL runs on the video driver of that name ("x11", "wayland").
bool OnVideoDriver(const char* name) {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, name) == 0;
}

// Appends the Latin-1 characters of a UTF-8 text; others are dropped.
void AppendLatin1(const char* text, std::vector<HostEvent>& out) {
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  while (*s) {
    unsigned c = *s++;
    if (c >= 0x80) {
      if ((c & 0xE0) == 0xC0 && (*s & 0xC0) == 0x80)
        c = ((c & 0x1F) << 6) | (*s++ & 0x3F);
      else {
        while ((*s & 0xC0) == 0x80) ++s;
        continue;
      }
    }
    if (c < 32 || c > 255 || c == 127) continue;
    HostEvent e;
    e.kind = HostEvent::Kind::Char;
    e.ch = static_cast<std::uint8_t>(c);
    out.push_back(e);
  }
}

// A wheel event's vertical turn in WheelNotch parts of a notch (SDL: one a notch,
// positive away from the user; fractions from smooth wheels and touchpads).
int WheelTurn(const SDL_MouseWheelEvent& w) {
  float notches = w.preciseY != 0.0f ? w.preciseY : static_cast<float>(w.y);
  return static_cast<int>(std::lround(std::clamp(notches, -200.0f, 200.0f) * WheelNotch));
}

// Where the pointer was when the wheel turned.
void WheelPointer(const SDL_MouseWheelEvent& w, int& x, int& y) {
#if SDL_VERSION_ATLEAST(2, 26, 0)
  x = w.mouseX;
  y = w.mouseY;
#else
  (void)w;
  SDL_GetMouseState(&x, &y);
#endif
}

}  // namespace

SdlBackend::~SdlBackend() {
  if (DisplayLost()) {
    // Every call that would free the window, the context or the cursor waits on the dead
    // connection; the process is ending, so they are left to it.
    (void)presenter_.release();
    return;
  }
  EndAtOnceOnLoss(true);
  presenter_.reset();
  if (cursor_) SDL_FreeCursor(cursor_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  EndAtOnceOnLoss(false);
}

bool SdlBackend::Start(HostMode mode) {
  mode_ = mode;
  // Termination signals belong to the window layer, which ends its loops in order.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  LeaveOutAnUnreachableWayland();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "quorbs: SDL video did not start: %s\n", SDL_GetError());
    return false;
  }
  if (IsDisplaylessDriver(SDL_GetCurrentVideoDriver())) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_DisplayMode dm{};
  if (SDL_GetDesktopDisplayMode(0, &dm) != 0) {
    std::fprintf(stderr, "quorbs: no display mode: %s\n", SDL_GetError());
    return false;
  }
  width_ = dm.w;
  height_ = dm.h;
  refreshHz_ = dm.refresh_rate > 0 ? dm.refresh_rate : 60;
  WatchDisplay();
  SDL_StartTextInput();
  SDL_EnableScreenSaver();  // SDL holds it off by default; we do only for a window that asks
  // The display is there but not the saver's window: the reason is said, and the end is
  // that of a bad window, not of a missing display.
  if (IsForeign() && !OpenForeignWindow()) std::exit(1);
  if (IsForeign()) return true;
  if (mode == HostMode::FullScreen) return OpenPlacedHost();
  return true;  // the window opens when the first top-level window is shown
}

void SdlBackend::TryGl(int width, int height, const std::string& title, Uint32 flags, int x, int y) {
  const PresenterAsk ask = PresenterAskFromEnvironment();
  if (ask == PresenterAsk::Cpu || ask == PresenterAsk::X11) return;
  if (ask == PresenterAsk::Auto && OnVideoDriver("x11")) {
    // Asked in a child first: a software driver must leave nothing of GL in this process.
    if (std::optional<std::string> renderer = ProbeGlRendererInChild()) {
      if (renderer->empty()) {
        presenterReason_ = "no GL on this display";
        return;
      }
      if (IsSoftwareRenderer(*renderer)) {
        presenterReason_ = "GL renderer \"" + *renderer + "\" draws on the CPU";
        return;
      }
    }
  }
  // Hidden and untitled until GL is chosen, so a window made only to ask the driver never
  // flashes up and is not mistaken for the program's window by tools that look for its name.
  window_ = SDL_CreateWindow("", x, y, width, height,
                             (flags & ~SDL_WINDOW_SHOWN) | SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  std::unique_ptr<GlPresenter> gl = window_ ? GlPresenter::Create(window_, true) : nullptr;
  std::string why;
  if (!gl) {
    why = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    std::fprintf(stderr, "quorbs: %s; drawing on the CPU\n", why.c_str());
  } else if (ask == PresenterAsk::Auto && IsSoftwareRenderer(gl->Renderer())) {
    why = "GL renderer \"" + gl->Renderer() + "\" draws on the CPU";
  } else {
    ReportPresenterChoice("gl",
                          ask == PresenterAsk::Gl ? "QUORBS_PRESENTER=gl" : "GL renderer \"" + gl->Renderer() + "\"");
    presenter_ = std::move(gl);
    SDL_SetWindowTitle(window_, title.c_str());
    if (flags & SDL_WINDOW_SHOWN) SDL_ShowWindow(window_);
    return;
  }
  gl.reset();
  if (window_) SDL_DestroyWindow(window_);  // a window made for GL keeps no plain surface
  window_ = nullptr;
  presenterReason_ = why;
}

void SdlBackend::UseCpu(const std::string& reason) {
  if (PresenterAskFromEnvironment() != PresenterAsk::Cpu) {
    std::string why, kind;
    if (auto x11 = MakeX11Presenter(window_, why, kind, foreignPart_)) {
      ReportPresenterChoice(("x11 shared " + kind).c_str(), reason);
      presenter_ = std::move(x11);
      return;
    }
    if (PresenterAskFromEnvironment() == PresenterAsk::X11)
      std::fprintf(stderr, "quorbs: no X11 shared-memory presenter (%s); using SDL's window surface\n", why.c_str());
  }
  if (auto direct = SurfacePresenter::Create(window_, foreignPart_)) {
    ReportPresenterChoice("window surface", reason);
    presenter_ = std::move(direct);
    return;
  }
  if (foreignPart_.w > 0) return;  // the texture presenter fills the whole window
  ReportPresenterChoice("texture", reason + "; the window's pixels are not 32 bits");
  presenter_ = CpuPresenter::Create(window_);
}

bool SdlBackend::OpenWindow(int width, int height, const std::string& title, Uint32 extraFlags, int x, int y) {
  const Uint32 flags = SDL_WINDOW_SHOWN | extraFlags;
  presenterReason_ = PresenterAskFromEnvironment() == PresenterAsk::X11 ? "QUORBS_PRESENTER=x11"
                                                                        : "QUORBS_PRESENTER=cpu";
  TryGl(width, height, title, flags, x, y);
  if (!window_) {
    window_ = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (window_) UseCpu(presenterReason_);
  }
  if (!window_ || !presenter_) {
    // The display is there (an 8-bit screen, say, that SDL cannot draw on): say so, not
    // that there is no display.
    startFailure_ = std::string("no window could be made on this display: ") + SDL_GetError();
    return false;
  }
  WatchDisplayOf(window_);
  WatchWindowVisibility(window_);
  if ((extraFlags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP && OnVideoDriver("wayland")) {
    // SDL 2.26's Wayland driver never tells the compositor that a new window is full
    // screen (sway tiles it, with a title bar): asked again once it is shown, it does.
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  if (mode_ == HostMode::FullScreen) {
    // The surface maps 1:1 to display pixels: take the size the window really got.
    SDL_GetWindowSize(window_, &width_, &height_);
  }
  forceRedraw_ = true;
  return true;
}

bool SdlBackend::OpenForeignWindow() {
  // AdoptForeignWindow finds the root window for id 0, leaves the window's input to its
  // owner and outlives the window's end; it says why when it fails.
  const std::uint64_t id = ForeignWindowId();
  window_ = AdoptForeignWindow(id);
  if (!window_) return false;
  if (WantedDisplay() >= 0) {
    // One monitor's part of a window that may span several (--monitor, one copy of
    // --each-monitor): the screen is that part.
    foreignPart_ = ForeignPart();
    if (foreignPart_.w <= 0) {
      std::fprintf(stderr, "quorbs: no part of window 0x%lx is on the display asked for\n",
                   static_cast<unsigned long>(id));
      return false;
    }
  }
  UseCpu("the window is not ours, so it gets no GL");
  if (!presenter_) {
    std::fprintf(stderr, "quorbs: no way to draw into window 0x%lx: %s\n", static_cast<unsigned long>(id),
                 SDL_GetError());
    return false;
  }
  WatchDisplayOf(window_);
  SDL_GetWindowSize(window_, &width_, &height_);
  if (foreignPart_.w > 0) {
    width_ = foreignPart_.w;
    height_ = foreignPart_.h;
  }
  centre_ = DisplayRect{0, 0, width_, height_};
  forceRedraw_ = true;
  return true;
}

void SdlBackend::FitHostWindow(int width, int height, const std::string& title) {
  if (mode_ != HostMode::Window || window_ || DisplayLost()) return;
  width_ = width;
  height_ = height;
  if (!OpenWindow(width, height, title, 0)) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, startFailure_.c_str());
    std::exit(1);
  }
}

void SdlBackend::SetHostTitle(const std::string& title) {
  if (window_ && !DisplayLost() && mode_ == HostMode::Window) SDL_SetWindowTitle(window_, title.c_str());
}

void SdlBackend::SetHostIcon(const HostIcon& icon) {
  if (!window_ || DisplayLost() || icon.width <= 0 || icon.height <= 0 ||
      icon.rgba.size() != static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height) * 4)
    return;
  // The pixels are copied by SDL_SetWindowIcon, so the surface may borrow them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void SdlBackend::PollEvents(std::vector<HostEvent>& out) {
  if (DisplayLost()) {
    ReportLoss(out);
    return;
  }
  SDL_Event ev;
  const bool takesInput = !IsForeign();  // a saver's keys and buttons are the saver's
  while (SDL_PollEvent(&ev)) {
    HostEvent e;
    if (auto seen = VisibilityChange(ev)) {
      // Uncovered: what was covered must be drawn again.
      if (*seen && !pacer_.Shown()) {
        forceRedraw_ = true;
        if (presenter_) presenter_->Invalidate();
      }
      pacer_.SetShown(*seen);
    }
    if (!takesInput && ev.type >= SDL_KEYDOWN && ev.type < SDL_JOYAXISMOTION) continue;
    switch (ev.type) {
      case SDL_QUIT:
        e.kind = HostEvent::Kind::Close;
        out.push_back(e);
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
          e.kind = HostEvent::Kind::Close;
          out.push_back(e);
        } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          forceRedraw_ = true;
          if (presenter_) presenter_->Invalidate();
          // A foreign or resizable window's size is not fixed: the screen follows it.
          if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) NoteResize(out);
        }
        break;
      case SDL_MOUSEMOTION:
        e.kind = HostEvent::Kind::MouseMove;
        e.x = ev.motion.x;
        e.y = ev.motion.y;
        out.push_back(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? HostEvent::Kind::MouseDown : HostEvent::Kind::MouseUp;
        e.x = ev.button.x;
        e.y = ev.button.y;
        e.button = ev.button.button == SDL_BUTTON_RIGHT ? 2 : ev.button.button == SDL_BUTTON_MIDDLE ? 3 : 1;
        e.clicks = ev.button.clicks;
        out.push_back(e);
        break;
      case SDL_MOUSEWHEEL:
        e.kind = HostEvent::Kind::Wheel;
        e.wheel = WheelTurn(ev.wheel);
        WheelPointer(ev.wheel, e.x, e.y);
        if (e.wheel != 0) out.push_back(e);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F4 && (ev.key.keysym.mod & KMOD_ALT)) {
          e.kind = HostEvent::Kind::Close;  // Alt+F4 closes the host window, even without a window manager
          out.push_back(e);
          break;
        }
        e.kind = ev.type == SDL_KEYDOWN ? HostEvent::Kind::KeyDown : HostEvent::Kind::KeyUp;
        e.key = VirtualKeyFor(ev.key.keysym.sym);
        e.repeat = ev.key.repeat != 0;
        if (e.key) out.push_back(e);
        break;
      case SDL_TEXTINPUT: AppendLatin1(ev.text.text, out); break;
      default: break;
    }
  }
  // The loss may have been found by this very poll.
  if (DisplayLost()) ReportLoss(out);
  if (ForeignWindowGone() && !goneReported_) {
    goneReported_ = true;
    HostEvent e;
    e.kind = HostEvent::Kind::Close;
    out.push_back(e);
  }
}

void SdlBackend::ReportLoss(std::vector<HostEvent>& out) {
  if (lossReported_) return;
  lossReported_ = true;
  HostEvent e;
  e.kind = HostEvent::Kind::HostLost;
  out.push_back(e);
}

void SdlBackend::WaitEvents(int timeoutMs) {
  if (DisplayLost()) {  // nothing can arrive from the display
    WaitForWakeFds(timeoutMs, wakeFds_);
    return;
  }
  // While the screen saver is held off, SDL tells the display so from its event pump
  // every SaverTickleMs (for savers that heed no lasting request): a sleep that long
  // lets it.
  if (saverHeldOff_ && (timeoutMs < 0 || timeoutMs > SaverTickleMs)) timeoutMs = SaverTickleMs;
  WaitForHostInput(window_, timeoutMs, wakeFds_);
}

void SdlBackend::Pace() {
  using clock = std::chrono::steady_clock;
  const auto period = std::chrono::microseconds(1000000 / refreshHz_);
  auto now = clock::now();
  if (now < nextFrame_) {
    std::this_thread::sleep_until(nextFrame_);
    now = nextFrame_;
  }
  // Late frames do not bank time: the next one is due a whole period from now.
  nextFrame_ = (now - nextFrame_ > period ? now : nextFrame_) + period;
}

bool SdlBackend::Frame(Scene& scene) {
  if (!pacer_.Shown() && !DisplayLost()) {
    // Nobody sees the window: nothing is presented, and the program's idle step waits
    // for the window to be seen again (or a second, or a signal).
    WaitForHostInput(window_, HiddenWaitMs, wakeFds_);
    if (IsForeign()) ProbeWindow(window_);  // a saver's window may go while it is unmapped
    return false;
  }
  // A swap that waits for the refresh paces by itself; otherwise (Xvfb, no vsync, nothing
  // to show) the backend paces to the display's rate. The wait comes before the present,
  // so frames reach the display a period apart however long the step that drew them took;
  // what the present can do before showing anything is done before the wait, while the
  // step's drawing is still in the cache.
  bool changed = tracker_.Changed(scene) || forceRedraw_;
  if (changed && presenter_ && !DisplayLost()) presenter_->Prepare(scene);
  Pace();
  bool presented = false;
  if (changed && presenter_ && !DisplayLost()) {
    presenter_->Present(scene);
    forceRedraw_ = false;
    presented = true;
  }
  if (presented) presentLog_.Note(presenter_->LastCounts());
  return presented;
}

void SdlBackend::SetCursor(const CursorImage* image) {
  if (DisplayLost() || IsForeign()) return;  // the pointer over a saver's window is the saver's
  if (!image) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  // SDL shows data 1 mask 0 as inverted where the system can (X11 does).
  SdlCursorBits bits = ToSdlCursorBits(*image);
  SDL_Cursor* c = SDL_CreateCursor(bits.data, bits.mask, CursorImage::Size, CursorImage::Size, image->hotX,
                                   image->hotY);
  if (!c) return;
  SDL_SetCursor(c);
  SDL_ShowCursor(SDL_ENABLE);
  if (cursor_) SDL_FreeCursor(cursor_);
  cursor_ = c;
}

void SdlBackend::AllowScreenSaver(bool allow) {
  saverHeldOff_ = !allow;
  if (DisplayLost()) return;
  if (allow)
    SDL_EnableScreenSaver();
  else
    SDL_DisableScreenSaver();
}

void SdlBackend::RaiseHost() {
  if (!window_ || DisplayLost()) return;
  SDL_ShowWindow(window_);
  SDL_RestoreWindow(window_);
  SDL_RaiseWindow(window_);
}
