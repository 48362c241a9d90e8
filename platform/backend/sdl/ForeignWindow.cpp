// Xlib is reached through the symbols SDL's X11 driver has loaded (as DisplayWatch does),
// so the build needs no X11 library of its own.
#include "platform/backend/sdl/ForeignWindow.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>
#include <cerrno>  // program_invocation_short_name: messages name the program that runs
#include <cstdio>
#include <cstring>

namespace {

std::atomic<bool> gone{false};
XID adopted = 0;

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using OpenDisplay = Display* (*)(const char*);
using DefaultRoot = Window (*)(Display*);
using CloseDisplay = int (*)(Display*);
using SelectInput = int (*)(Display*, Window, long);
using GetWindowAttributes = int (*)(Display*, Window, XWindowAttributes*);
using TranslateCoordinates = int (*)(Display*, Window, Window, int, int, int*, int*, Window*);

template <typename F>
F Xlib(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

// X errors come late, after the request that caused them. The one that matters is our
// window vanishing (the saver closed its preview); every other one is reported and
// passed over, where Xlib's own handler would end the process.
int NoteError(Display*, XErrorEvent* e) {
  constexpr int BadWindowCode = 3, BadDrawableCode = 9;
  if ((e->error_code == BadWindowCode || e->error_code == BadDrawableCode) && e->resourceid == adopted) {
    if (!gone.exchange(true))
      std::fprintf(stderr, "%s: the window to draw in went away\n", program_invocation_short_name);
    return 0;
  }
  std::fprintf(stderr, "%s: X error %d (request %d) ignored\n", program_invocation_short_name, e->error_code,
               e->request_code);
  return 0;
}

XID RootWindowId() {
  auto open = Xlib<OpenDisplay>("XOpenDisplay");
  auto root = Xlib<DefaultRoot>("XDefaultRootWindow");
  auto close = Xlib<CloseDisplay>("XCloseDisplay");
  if (!open || !root || !close) return 0;
  Display* d = open(nullptr);
  if (!d) return 0;
  XID id = root(d);
  close(d);
  return id;
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Whether the window is there, asked on a connection of our own, so that the error of a
// window that is not (BadWindow) comes back as an answer and not later, as a fault.
bool WindowExists(XID id) {
  auto open = Xlib<OpenDisplay>("XOpenDisplay");
  auto close = Xlib<CloseDisplay>("XCloseDisplay");
  auto attributes = Xlib<GetWindowAttributes>("XGetWindowAttributes");
  auto set = Xlib<SetErrorHandler>("XSetErrorHandler");
  if (!open || !close || !attributes || !set) return true;  // SDL finds out itself
  Display* d = open(nullptr);
  if (!d) return true;
  ErrorHandler before = set(IgnoreError);
  XWindowAttributes a{};
  const bool there = attributes(d, static_cast<Window>(id), &a) != 0;
  set(before);
  close(d);
  return there;
}

}  // namespace

std::optional<DisplayRect> ForeignWindowOnDesktop(std::uint64_t id) {
  auto open = Xlib<OpenDisplay>("XOpenDisplay");
  auto close = Xlib<CloseDisplay>("XCloseDisplay");
  auto root = Xlib<DefaultRoot>("XDefaultRootWindow");
  auto attributes = Xlib<GetWindowAttributes>("XGetWindowAttributes");
  auto translate = Xlib<TranslateCoordinates>("XTranslateCoordinates");
  auto set = Xlib<SetErrorHandler>("XSetErrorHandler");
  if (!open || !close || !root || !attributes || !translate || !set) return std::nullopt;
  Display* d = open(nullptr);
  if (!d) return std::nullopt;
  ErrorHandler before = set(IgnoreError);
  const Window window = id ? static_cast<Window>(id) : root(d);
  XWindowAttributes a{};
  int x = 0, y = 0;
  Window child = 0;
  std::optional<DisplayRect> rect;
  if (attributes(d, window, &a) != 0 && translate(d, window, a.root, 0, 0, &x, &y, &child) != 0)
    rect = DisplayRect{x, y, a.width, a.height};
  set(before);
  close(d);
  return rect;
}

SDL_Window* AdoptForeignWindow(std::uint64_t id) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) {
    std::fprintf(stderr, "%s: drawing into another program's window needs X11 (the video driver is %s)\n",
                 program_invocation_short_name, driver ? driver : "none");
    return nullptr;
  }
  if (id == 0 && (id = RootWindowId()) == 0) {
    std::fprintf(stderr, "%s: the root window could not be found\n", program_invocation_short_name);
    return nullptr;
  }
  if (!WindowExists(static_cast<XID>(id))) {
    std::fprintf(stderr, "%s: there is no window 0x%llx on this display\n", program_invocation_short_name,
                 static_cast<unsigned long long>(id));
    return nullptr;
  }
  if (auto set = Xlib<SetErrorHandler>("XSetErrorHandler")) set(NoteError);
  adopted = static_cast<XID>(id);
  SDL_Window* window = SDL_CreateWindowFrom(reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
  if (!window) {
    std::fprintf(stderr, "%s: window 0x%llx cannot be drawn in: %s\n", program_invocation_short_name,
                 static_cast<unsigned long long>(id), SDL_GetError());
    return nullptr;
  }
  // SDL asks for the window's keys and buttons too; only one client may take button
  // presses, and they are the saver's.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    if (auto select = Xlib<SelectInput>("XSelectInput"))
      select(info.info.x11.display, info.info.x11.window, ExposureMask | StructureNotifyMask);
  return window;
}

bool ForeignWindowGone() { return gone.load(); }
