/*
 * Opens libdecor at run time and passes window requests to it through a table of function
 * pointers. Calls fills that table on first use and keeps the outcome; Open gives up when there is
 * none, so the other methods use it without testing it. In the other direction libdecor calls the
 * C callbacks, which find the object again through their data pointer. A configure runs through
 * the owner's events, which settle the content's size, before it is committed to the frame.
 */
#include "platform/backend/wayland/ClientDecorations.h"

#include <dlfcn.h>
#include <libdecor.h>
#include <link.h>

#include <cerrno>  // program_invocation_short_name
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// libdecor's calls, found in the library once it is loaded. The library stays loaded to the
// end: its plugin's libraries do not unload cleanly.
struct LibdecorCalls {
  // decltype takes the signatures from libdecor's header without calling anything, so the program
  // needs no link to the library, yet a wrongly typed use does not compile.
  decltype(&libdecor_new) newContext;
  decltype(&libdecor_unref) unref;
  decltype(&libdecor_decorate) decorate;
  decltype(&libdecor_frame_unref) frameUnref;
  decltype(&libdecor_frame_set_title) setTitle;
  decltype(&libdecor_frame_set_app_id) setAppId;
  decltype(&libdecor_frame_set_capabilities) setCapabilities;
  decltype(&libdecor_frame_unset_capabilities) unsetCapabilities;
  decltype(&libdecor_frame_set_min_content_size) setMinSize;
  decltype(&libdecor_frame_set_max_content_size) setMaxSize;
  decltype(&libdecor_frame_set_fullscreen) setFullScreen;
  decltype(&libdecor_frame_unset_fullscreen) unsetFullScreen;
  decltype(&libdecor_frame_map) map;
  decltype(&libdecor_frame_commit) commit;
  decltype(&libdecor_state_new) stateNew;
  decltype(&libdecor_state_free) stateFree;
  decltype(&libdecor_configuration_get_content_size) contentSize;
  decltype(&libdecor_configuration_get_window_state) windowState;
};

// Reached from the one-time search in Calls, which returns after the first reason, so at most one
// such line is printed in a run.
void SayVerbose(const char* why) {
  const char* v = std::getenv("QUORBS_VERBOSE");
  if (v && std::strcmp(v, "1") == 0)
    std::fprintf(stderr, "%s: window decorations: none, %s\n", program_invocation_short_name, why);
}

// Whether libdecor will find a plugin that draws: in LIBDECOR_PLUGIN_DIR, or in the folder
// beside the library. Without one it would draw nothing and say so on standard error.
bool HasPlugin(void* library) {
  std::filesystem::path folder;
  // A folder named here replaces the one beside the library, even if it holds no plugin; an empty
  // value counts as not set.
  if (const char* dir = std::getenv("LIBDECOR_PLUGIN_DIR"); dir && *dir) {
    folder = dir;
  } else {
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return false;
    // A library at /usr/lib/libdecor-0.so.0 gives /usr/lib/libdecor/plugins-1.
    folder = std::filesystem::path(map->l_name).parent_path() / "libdecor" / "plugins-1";
  }
  // With an error code a folder that cannot be opened gives an empty loop, and so false, instead
  // of an exception.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".so") return true;
  return false;
}

// T is deduced from the table's field, so the cast gives the pointer that field's type.
template <typename T>
bool Find(void* library, const char* name, T& call) {
  call = reinterpret_cast<T>(dlsym(library, name));
  return call != nullptr;
}

// The calls, or null where the library or a plugin is missing (looked for once).
const LibdecorCalls* Calls() {
  // The initialiser runs once, and a failure is kept as well: a library installed while the
  // program runs is noticed at the next start.
  static const LibdecorCalls* calls = []() -> const LibdecorCalls* {
    // RTLD_NOW makes unresolved symbols fail here, where we can still go undecorated, not at some
    // later call; RTLD_LOCAL keeps the library's names from serving other libraries.
    void* library = dlopen("libdecor-0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      SayVerbose("libdecor-0.so.0 is not installed");
      return nullptr;
    }
    if (!HasPlugin(library)) {
      SayVerbose("libdecor has no plugin (install libdecor-0-plugin-1-cairo)");
      return nullptr;
    }
    static LibdecorCalls c;
    // The chain stops at the first name not found and leaves later fields null, which is why the
    // table is handed out only when complete.
    const bool all = Find(library, "libdecor_new", c.newContext) && Find(library, "libdecor_unref", c.unref) &&
                     Find(library, "libdecor_decorate", c.decorate) &&
                     Find(library, "libdecor_frame_unref", c.frameUnref) &&
                     Find(library, "libdecor_frame_set_title", c.setTitle) &&
                     Find(library, "libdecor_frame_set_app_id", c.setAppId) &&
                     Find(library, "libdecor_frame_set_capabilities", c.setCapabilities) &&
                     Find(library, "libdecor_frame_unset_capabilities", c.unsetCapabilities) &&
                     Find(library, "libdecor_frame_set_min_content_size", c.setMinSize) &&
                     Find(library, "libdecor_frame_set_max_content_size", c.setMaxSize) &&
                     Find(library, "libdecor_frame_set_fullscreen", c.setFullScreen) &&
                     Find(library, "libdecor_frame_unset_fullscreen", c.unsetFullScreen) &&
                     Find(library, "libdecor_frame_map", c.map) && Find(library, "libdecor_frame_commit", c.commit) &&
                     Find(library, "libdecor_state_new", c.stateNew) &&
                     Find(library, "libdecor_state_free", c.stateFree) &&
                     Find(library, "libdecor_configuration_get_content_size", c.contentSize) &&
                     Find(library, "libdecor_configuration_get_window_state", c.windowState);
    if (!all) {
      SayVerbose("libdecor-0.so.0 lacks a call it should have");
      return nullptr;
    }
    return &c;
  }();
  return calls;
}

ClientDecorations* FrameOf(void* data) { return static_cast<ClientDecorations*>(data); }

// Printed whatever QUORBS_VERBOSE says, unlike the reasons for having no decorations.
void ContextError(libdecor*, libdecor_error, const char* message) {
  std::fprintf(stderr, "%s: window decorations: %s\n", program_invocation_short_name, message ? message : "failed");
}
// Filled by position, so the handler must stay first as in libdecor's header; the empty braces
// leave the remaining slots null.
libdecor_interface ContextInterface{ContextError, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};

void FrameConfigure(libdecor_frame*, libdecor_configuration* configuration, void* data) {
  FrameOf(data)->Configure(configuration);
}
void FrameClose(libdecor_frame*, void* data) { FrameOf(data)->Close(); }
void FrameCommit(libdecor_frame*, void* data) { FrameOf(data)->CommitAsked(); }
void FramePopupDismissed(libdecor_frame*, const char*, void*) {}  // we have no popups
libdecor_frame_interface FrameInterface{FrameConfigure, FrameClose, FrameCommit, FramePopupDismissed, {}, {}, {}, {},
                                        {}, {}, {}, {}, {}, {}};

}  // namespace

std::unique_ptr<ClientDecorations> ClientDecorations::Open(wl_display* display, wl_surface* surface, Events events,
                                                           const std::string& title, const std::string& appId) {
  const LibdecorCalls* c = Calls();
  if (!c) return nullptr;
  // The constructor is private, out of reach of std::make_unique. From here on an early return
  // lets the destructor release whatever was already made.
  std::unique_ptr<ClientDecorations> d(new ClientDecorations());
  // Stored before the frame exists, so that a callback finds the events in place.
  d->events_ = std::move(events);
  d->context_ = c->newContext(display, &ContextInterface);
  if (!d->context_) return nullptr;
  // libdecor keeps this address as the callbacks' data: the object must stay where it is for as
  // long as the frame lives.
  d->frame_ = c->decorate(d->context_, surface, &FrameInterface, d.get());
  if (!d->frame_) return nullptr;
  c->setTitle(d->frame_, title.c_str());
  c->setAppId(d->frame_, appId.c_str());
  return d;
}

// The frame goes before the context it was made in. Either pointer being set means that Calls gave
// a table, so c is not null where it is used.
ClientDecorations::~ClientDecorations() {
  const LibdecorCalls* c = Calls();
  if (frame_) c->frameUnref(frame_);
  if (context_) c->unref(context_);
}

void ClientDecorations::SetTitle(const std::string& title) { Calls()->setTitle(frame_, title.c_str()); }

// Full screen is switched together with resizing, so a window of fixed size offers neither; the
// frame's other capabilities are not touched.
void ClientDecorations::SetResizable(bool resizable) {
  const auto resize = static_cast<libdecor_capabilities>(LIBDECOR_ACTION_RESIZE | LIBDECOR_ACTION_FULLSCREEN);
  if (resizable)
    Calls()->setCapabilities(frame_, resize);
  else
    Calls()->unsetCapabilities(frame_, resize);
}

void ClientDecorations::SetMinSize(int width, int height) { Calls()->setMinSize(frame_, width, height); }
void ClientDecorations::SetMaxSize(int width, int height) { Calls()->setMaxSize(frame_, width, height); }
void ClientDecorations::SetFullScreen(wl_output* output) { Calls()->setFullScreen(frame_, output); }
void ClientDecorations::UnsetFullScreen() { Calls()->unsetFullScreen(frame_); }
void ClientDecorations::Map() { Calls()->map(frame_); }

void ClientDecorations::Configure(libdecor_configuration* configuration) {
  const LibdecorCalls* c = Calls();
  int width = 0, height = 0;
  // No size from the compositor becomes 0 x 0, which tells the owner to choose one.
  if (!c->contentSize(configuration, frame_, &width, &height)) width = height = 0;
  libdecor_window_state state = LIBDECOR_WINDOW_STATE_NONE;
  const bool full = c->windowState(configuration, &state) && (state & LIBDECOR_WINDOW_STATE_FULLSCREEN);
  // Starts as the size asked for, so an owner that changes nothing accepts it. Asked for 1000 x
  // 700, a window fixed at 640 x 480 sets those numbers and they are committed; at 0 x 0 the owner
  // has to fill in a size.
  int takenWidth = width, takenHeight = height;
  events_.configured(width, height, full, takenWidth, takenHeight);
  // This state is ours: it carries the size into the commit and is freed right after.
  libdecor_state* taken = c->stateNew(takenWidth, takenHeight);
  c->commit(frame_, taken, configuration);  // acknowledges the configure, draws the frame
  c->stateFree(taken);
}
