/*
 * Finds out the GL renderer's name without loading GL into this process. A forked child opens the
 * display, makes a context and writes one line into a pipe; the parent reads it until a deadline,
 * then reaps the child, killing it if it is still running. The parent trusts only a complete line,
 * so a crash or a hang gives no answer rather than a wrong one.
 */
#include "platform/backend/sdl/GlProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

constexpr int ProbeTimeoutMs = 5000;

// The child's work: a 1 x 1 unmapped window, a GLX context on it, GL_RENDERER. Returns
// the renderer or "" when there is no GL. libGL is loaded here only.
std::string RendererOfThisDisplay() {
  void* gl = dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!gl) return "";
  using ChooseVisual = XVisualInfo* (*)(Display*, int, int*);
  using CreateContext = void* (*)(Display*, XVisualInfo*, void*, int);
  using MakeCurrent = int (*)(Display*, unsigned long, void*);
  using GetString = const unsigned char* (*)(unsigned);
  auto choose = reinterpret_cast<ChooseVisual>(dlsym(gl, "glXChooseVisual"));
  auto create = reinterpret_cast<CreateContext>(dlsym(gl, "glXCreateContext"));
  auto current = reinterpret_cast<MakeCurrent>(dlsym(gl, "glXMakeCurrent"));
  auto getString = reinterpret_cast<GetString>(dlsym(gl, "glGetString"));
  Display* display = XOpenDisplay(nullptr);
  // Nothing is released on this or the later returns: the child exits right afterwards, and its
  // resources go with it.
  if (!choose || !create || !current || !getString || !display) return "";
  int attributes[] = {4 /* GLX_RGBA */, 5 /* GLX_DOUBLEBUFFER */, 0 /* None */};
  XVisualInfo* visual = choose(display, DefaultScreen(display), attributes);
  if (!visual) return "";
  XSetWindowAttributes wa{};
  wa.colormap = XCreateColormap(display, RootWindow(display, visual->screen), visual->visual, AllocNone);
  const Window window = XCreateWindow(display, RootWindow(display, visual->screen), 0, 0, 1, 1, 0, visual->depth,
                                      InputOutput, visual->visual, CWColormap, &wa);
  void* context = create(display, visual, nullptr, True);
  if (!context || !current(display, window, context)) return "";
  const unsigned char* renderer = getString(0x1F01 /* GL_RENDERER */);
  return renderer ? reinterpret_cast<const char*>(renderer) : "";
}

}  // namespace

std::optional<std::string> ProbeGlRendererInChild() {
  int pipe_[2];
  if (pipe(pipe_) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) {
    close(pipe_[0]);
    close(pipe_[1]);
    return std::nullopt;
  }
  if (child == 0) {
    // Only this process's own connection is used; the parent's descriptors are left as
    // they are, and _exit runs none of the parent's exit handlers.
    close(pipe_[0]);
    const std::string renderer = RendererOfThisDisplay();
    const std::string line = "renderer:" + renderer + "\n";
    (void)!write(pipe_[1], line.data(), line.size());
    _exit(0);
  }
  // With the parent's copy of the write end closed, a child that dies ends the read at once;
  // otherwise poll would wait out the whole timeout.
  close(pipe_[1]);
  std::string got;
  // A fixed end time, so interrupted or partial reads do not extend the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ProbeTimeoutMs);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) break;
    pollfd p{pipe_[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    const ssize_t n = read(pipe_[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
    // The line may arrive in pieces; the newline marks it complete.
    if (got.find('\n') != std::string::npos) break;
  }
  close(pipe_[0]);
  int status = 0;
  // A child that has written its line may still be exiting; killing it then loses nothing, as the
  // answer is already read. The second waitpid collects it, so no zombie stays behind.
  if (waitpid(child, &status, WNOHANG) == 0) {  // still running: it is ours to end
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  const std::size_t end = got.find('\n');
  // "renderer:llvmpipe" and a newline yields "llvmpipe"; "renderer:" and a newline yields an empty
  // string, meaning no GL; a line cut short yields nothing.
  if (got.rfind("renderer:", 0) != 0 || end == std::string::npos) return std::nullopt;
  return got.substr(9, end - 9);
}
