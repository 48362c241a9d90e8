#include "platform/backend/x11/ShmPresenter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <climits>

struct ShmPresenter::XState {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  bool sharedPixmaps = false;
  GC gc = nullptr;
  XShmSegmentInfo shm{};
  bool attached = false;
  Pixmap pixmap = 0;
  XImage* image = nullptr;  // without shared pixmaps
  int width = 0, height = 0, pitch = 0;  // pitch in pixels
  bool inFlight = false;                 // a copy was asked for and not yet waited for
  std::vector<XRectangle> clip;
};

namespace {

// XShmAttach and XShmCreatePixmap fail asynchronously (a remote server cannot attach our
// memory; a server may refuse a shared pixmap): the error is caught here while the
// request is waited for, instead of ending the process in Xlib's default handler.
bool requestFailed = false;
int NoteRequestError(Display*, XErrorEvent*) {
  requestFailed = true;
  return 0;
}

template <class Request>
bool Trapped(Display* display, Request request) {
  XSync(display, False);
  requestFailed = false;
  auto previous = XSetErrorHandler(NoteRequestError);
  const bool sent = request();
  XSync(display, False);
  XSetErrorHandler(previous);
  return sent && !requestFailed;
}

int ShiftOf(unsigned long mask) { return mask ? __builtin_ctzl(mask) : 0; }

}  // namespace

double ShmPresenter::ServerCharge(const std::vector<RECT>& rects) {
  constexpr int LinePixels = 16;  // 64 bytes of 32-bit pixels; rows start on a line
  double lines = 0;
  for (const RECT& r : rects)
    lines += static_cast<double>(r.bottom - r.top) *
             ((r.right + LinePixels - 1) / LinePixels - r.left / LinePixels);
  return NsPerRectangle * static_cast<double>(rects.size()) + NsPerLine * lines;
}

ShmPresenter::ShmPresenter(std::unique_ptr<XState> x) : x_(std::move(x)) {}

std::unique_ptr<ShmPresenter> ShmPresenter::Create(_XDisplay* display, unsigned long window, std::string& why,
                                                   bool sharedPixmap, int width, int height) {
  int major = 0, minor = 0;
  Bool pixmaps = False;
  if (!display || !window) {
    why = "no X window";
    return nullptr;
  }
  if (!XShmQueryExtension(display) || !XShmQueryVersion(display, &major, &minor, &pixmaps)) {
    why = "the X server has no MIT-SHM";
    return nullptr;
  }
  XWindowAttributes a{};
  if (!XGetWindowAttributes(display, window, &a) || !a.visual) {
    why = "the window's attributes cannot be read";
    return nullptr;
  }
  // 32-bit pixels of 8-bit channels: what ColourScreen writes.
  int formats = 0;
  int bitsPerPixel = 0;
  if (XPixmapFormatValues* f = XListPixmapFormats(display, &formats)) {
    for (int i = 0; i < formats; ++i)
      if (f[i].depth == a.depth) bitsPerPixel = f[i].bits_per_pixel;
    XFree(f);
  }
  const Visual* v = a.visual;
  if (bitsPerPixel != 32 || (a.depth != 24 && a.depth != 32) || v->red_mask != 0xFF0000u || v->green_mask != 0xFF00u ||
      v->blue_mask != 0xFFu) {
    why = "the window's pixels are not 32-bit true colour";
    return nullptr;
  }
  auto x = std::make_unique<XState>();
  x->display = display;
  x->window = window;
  x->visual = a.visual;
  x->depth = a.depth;
  x->sharedPixmaps = sharedPixmap && pixmaps && XShmPixmapFormat(display) == ZPixmap;
  XGCValues values{};
  values.graphics_exposures = False;  // no NoExpose event per copy
  x->gc = XCreateGC(display, window, GCGraphicsExposures, &values);
  std::unique_ptr<ShmPresenter> p(new ShmPresenter(std::move(x)));
  p->screen_.SetLayout(PixelLayout{ShiftOf(v->red_mask), ShiftOf(v->green_mask), ShiftOf(v->blue_mask), 0xFF000000u});
  if (!p->Allocate(std::max(width > 0 ? width : a.width, 1), std::max(height > 0 ? height : a.height, 1))) {
    why = "no shared memory could be attached by the X server";
    return nullptr;
  }
  return p;
}

ShmPresenter::~ShmPresenter() {
  if (!x_) return;
  Release();
  if (x_->gc) XFreeGC(x_->display, x_->gc);
}

const char* ShmPresenter::Kind() const { return x_->sharedPixmaps ? "pixmap" : "image"; }

void ShmPresenter::Release() {
  XState& x = *x_;
  if (x.inFlight) XSync(x.display, False);
  x.inFlight = false;
  if (x.pixmap) XFreePixmap(x.display, x.pixmap);
  x.pixmap = 0;
  if (x.attached) XShmDetach(x.display, &x.shm);
  x.attached = false;
  if (x.image) {
    x.image->data = nullptr;  // the shared memory is not Xlib's to free
    XDestroyImage(x.image);
    x.image = nullptr;
  }
  if (x.shm.shmaddr && x.shm.shmaddr != reinterpret_cast<char*>(-1)) {
    XSync(x.display, False);  // the server has detached before the memory goes
    shmdt(x.shm.shmaddr);
  }
  x.shm = XShmSegmentInfo{};
  x.width = x.height = x.pitch = 0;
}

bool ShmPresenter::Allocate(int width, int height) {
  Release();
  XState& x = *x_;
  std::size_t bytes = 0;
  int pitch = width;
  if (!x.sharedPixmaps) {
    x.image = XShmCreateImage(x.display, x.visual, static_cast<unsigned>(x.depth), ZPixmap, nullptr, &x.shm,
                              static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!x.image || x.image->bits_per_pixel != 32) return false;
    pitch = x.image->bytes_per_line / 4;
    bytes = static_cast<std::size_t>(x.image->bytes_per_line) * static_cast<std::size_t>(height);
  } else {
    bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }
  // Only this user's processes (and the server) may attach it.
  x.shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (x.shm.shmid < 0) return false;
  x.shm.shmaddr = static_cast<char*>(shmat(x.shm.shmid, nullptr, 0));
  // The server only reads it, but a shared pixmap needs a segment attached for writing.
  x.shm.readOnly = x.sharedPixmaps ? False : True;
  const bool mapped = x.shm.shmaddr != reinterpret_cast<char*>(-1);
  x.attached = mapped && Trapped(x.display, [&] { return XShmAttach(x.display, &x.shm) != 0; });
  // Removed now: it goes when both sides have detached, even if the program is killed.
  shmctl(x.shm.shmid, IPC_RMID, nullptr);
  if (!x.attached) {
    if (mapped) shmdt(x.shm.shmaddr);
    x.shm = XShmSegmentInfo{};
    return false;
  }
  if (x.image) {
    x.image->data = x.shm.shmaddr;
  } else {
    const bool made = Trapped(x.display, [&] {
      x.pixmap = XShmCreatePixmap(x.display, x.window, x.shm.shmaddr, &x.shm, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), static_cast<unsigned>(x.depth));
      return x.pixmap != 0;
    });
    if (!made) {  // the server takes no shared pixmap of ours: a shared image instead
      x.pixmap = 0;
      x.sharedPixmaps = false;
      return Allocate(width, height);
    }
  }
  x.width = width;
  x.height = height;
  x.pitch = pitch;
  screen_.Invalidate();
  return true;
}

void ShmPresenter::Prepare(Scene& scene) {
  XState& x = *x_;
  prepared_ = true;
  counts_ = {};
  x.clip.clear();
  if (scene.width <= 0 || scene.height <= 0) return;
  if ((scene.width != x.width || scene.height != x.height) && !Allocate(scene.width, scene.height)) return;
  // The server reads the memory when it runs the copy: the last one must be done before
  // the colours change again. A frame later it is, so this wait is one round trip.
  if (x.inFlight) XSync(x.display, False);
  x.inFlight = false;
  const HardwarePalette& palette = scene.palette ? *scene.palette : TheHardwarePalette();
  const std::vector<RECT>& tiles =
      screen_.Update(scene, palette, ColourTarget{reinterpret_cast<std::uint32_t*>(x.shm.shmaddr), x.pitch});
  if (tiles.empty()) return;
  rects_.clear();
  if (screen_.WroteAll())
    rects_.push_back(RECT{0, 0, x.width, x.height});
  else
    AppendGroupRects(screen_.WrittenGroups(), screen_.GroupsPerRow(), x.width, x.height, Block, rects_);
  // One request must hold the whole list; past that, the written tiles are sent instead.
  const long maxRequest = std::max(XExtendedMaxRequestSize(x.display), XMaxRequestSize(x.display));
  // Of the two lists, the one the server charges less for (a dense frame can cost less as
  // the written tiles: fewer rectangles for a few more pixels).
  const bool fits = static_cast<long>(rects_.size()) * 2 + 16 < maxRequest;
  const std::vector<RECT>& send = fits && ServerCharge(rects_) <= ServerCharge(tiles) ? rects_ : tiles;
  sendBanded_ = &send == &rects_;
  box_ = RECT{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const RECT& r : send) {
    x.clip.push_back(XRectangle{static_cast<short>(r.left), static_cast<short>(r.top),
                                static_cast<unsigned short>(r.right - r.left), static_cast<unsigned short>(r.bottom - r.top)});
    box_ = RECT{std::min(box_.left, r.left), std::min(box_.top, r.top), std::max(box_.right, r.right),
                std::max(box_.bottom, r.bottom)};
  }
  counts_ = PresentCounts{screen_.WrittenPixels(), PixelsIn(send)};
}

void ShmPresenter::Present(Scene& scene) {
  if (!prepared_) Prepare(scene);
  prepared_ = false;
  XState& x = *x_;
  if (x.clip.empty()) {
    counts_ = {};
    return;
  }
  // GroupRects gives bands sorted by x; the tile list is sorted the same way only per row.
  // The clip list is in the scene's coordinates; its origin is the scene's corner.
  XSetClipRectangles(x.display, x.gc, left_, top_, x.clip.data(), static_cast<int>(x.clip.size()),
                     sendBanded_ ? YXBanded : Unsorted);
  const unsigned w = static_cast<unsigned>(box_.right - box_.left), h = static_cast<unsigned>(box_.bottom - box_.top);
  const int toX = left_ + box_.left, toY = top_ + box_.top;
  if (x.pixmap)
    XCopyArea(x.display, x.pixmap, x.window, x.gc, box_.left, box_.top, w, h, toX, toY);
  else
    XShmPutImage(x.display, x.window, x.gc, x.image, box_.left, box_.top, toX, toY, w, h, False);
  XFlush(x.display);
  x.inFlight = true;
  x.clip.clear();
}
