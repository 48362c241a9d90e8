/*
 * Looks up the GLX call that copies parts of the back buffer to the window, and issues it for each
 * changed rectangle. Copy may be called only after Start has returned true, since it uses the
 * pointer unchecked.
 */
#include "platform/backend/sdl/GlSubBuffer.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstring>
#include <string_view>

bool GlSubBuffer::Start(SDL_Window* window) {
  copy_ = nullptr;
  SDL_SysWMinfo info;
  // SDL requires the caller's version in the struct before it fills it in.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  using QueryExtensions = const char* (*)(Display*, int);
  auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  const char* names = query ? query(info.info.x11.display, DefaultScreen(info.info.x11.display)) : nullptr;
  if (!names) return false;
  bool offered = false;
  for (std::string_view rest(names); !rest.empty() && !offered;) {
    const std::size_t end = rest.find(' ');
    // Compares whole names, so a longer name that merely begins this way does not match.
    offered = rest.substr(0, end) == "GLX_MESA_copy_sub_buffer";
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  if (!offered) return false;
  copy_ = reinterpret_cast<CopyFunction>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  display_ = info.info.x11.display;
  drawable_ = info.info.x11.window;
  return copy_ != nullptr;
}

void GlSubBuffer::Copy(const std::vector<RECT>& rects, int height) const {
  // GL's rows run from the bottom.
  for (const RECT& r : rects) copy_(display_, drawable_, r.left, height - r.bottom, r.Width(), r.Height());
}
