// Decorations drawn by the client, for a compositor that draws none (mutter): libdecor's
// frame around our surface, with a title bar that shows the title, moves the window and
// closes it, and edges that resize it where the window may be resized. libdecor owns the
// window's xdg_surface and xdg_toplevel then, so every request on the window goes through
// here. The library is opened (dlopen) and its plugin loaded only when such a frame is
// asked for: where the compositor decorates, no plugin (cairo, pango and their threads)
// is in the process. Without the library or a plugin, Open gives null and the window goes
// undecorated (QUORBS_VERBOSE=1 says so in one line).
//
//   auto frame = ClientDecorations::Open(display, surface, events, "Title", "org.x.y");
//   frame->SetResizable(false);  frame->SetMinSize(w, h);  frame->Map();
#pragma once

#include <functional>
#include <memory>
#include <string>

struct wl_display;
struct wl_surface;
struct wl_output;
struct libdecor;
struct libdecor_frame;
struct libdecor_configuration;

class ClientDecorations {
 public:
  struct Events {
    // A configure: the content's size in surface units (0 x 0 for ours to choose) and
    // whether full screen. Returns the size the content takes, in surface units.
    std::function<void(int width, int height, bool fullScreen, int& takenWidth, int& takenHeight)> configured;
    std::function<void()> closeAsked;     // the close button, or the compositor's close
    std::function<void()> commitAsked;    // the frame changed: commit our surface
  };

  // Loads libdecor, decorates the surface and sets its title and app id; null where
  // libdecor or its plugin is missing, or it cannot decorate.
  static std::unique_ptr<ClientDecorations> Open(wl_display* display, wl_surface* surface, Events events,
                                                 const std::string& title, const std::string& appId);
  ~ClientDecorations();
  ClientDecorations(const ClientDecorations&) = delete;
  ClientDecorations& operator=(const ClientDecorations&) = delete;

  void SetTitle(const std::string& title);
  void SetResizable(bool resizable);
  void SetMinSize(int width, int height);  // the content's, in surface units
  void SetMaxSize(int width, int height);
  void SetFullScreen(wl_output* output);  // null: where the compositor likes
  void UnsetFullScreen();
  // Shows the window: its first commit, after which the first configure comes.
  void Map();

  // For the C callbacks.
  void Configure(libdecor_configuration* configuration);
  void Close() { events_.closeAsked(); }
  void CommitAsked() { events_.commitAsked(); }

 private:
  ClientDecorations() = default;
  Events events_;
  libdecor* context_ = nullptr;
  libdecor_frame* frame_ = nullptr;
};
