// Drives an X server the way the X11 presenter does, so that a script can read what the
// server's own CPU time is per frame (tools/x11-charge): a shared-memory pixmap the size
// of the screen, and per frame one XSetClipRectangles of COUNT rectangles of W x H
// pixels (rows of them, one width and one height apart, in YX-banded order) and one XCopyArea of
// their bounding box into a window; or, with `puts`, one XShmPutImage per rectangle (the
// window-surface path's way). Each frame is waited for (XSync), so the server's work is
// all done by the end.
//   quorbs_x11_charge clip|puts W H COUNT FRAMES
// Prints "ok" when done; exit 1 with a message when the display or MIT-SHM is missing.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 6 || (std::strcmp(argv[1], "clip") != 0 && std::strcmp(argv[1], "puts") != 0)) {
    std::fprintf(stderr, "usage: %s clip|puts W H COUNT FRAMES\n", argv[0]);
    return 2;
  }
  const bool puts = std::strcmp(argv[1], "puts") == 0;
  const int w = std::atoi(argv[2]), h = std::atoi(argv[3]), count = std::atoi(argv[4]), frames = std::atoi(argv[5]);
  Display* d = XOpenDisplay(nullptr);
  if (!d || !XShmQueryExtension(d)) {
    std::fprintf(stderr, "x11-charge: no display, or no MIT-SHM on it\n");
    return 1;
  }
  const int screen = DefaultScreen(d);
  const int sw = DisplayWidth(d, screen), sh = DisplayHeight(d, screen), depth = DefaultDepth(d, screen);
  const Window win = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, static_cast<unsigned>(sw),
                                         static_cast<unsigned>(sh), 0, 0, 0);
  XMapWindow(d, win);
  XShmSegmentInfo shm{};
  XImage* image = XShmCreateImage(d, DefaultVisual(d, screen), static_cast<unsigned>(depth), ZPixmap, nullptr, &shm,
                                  static_cast<unsigned>(sw), static_cast<unsigned>(sh));
  shm.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * sh, IPC_CREAT | 0600);
  shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
  shm.readOnly = False;
  if (shm.shmaddr == reinterpret_cast<char*>(-1) || !XShmAttach(d, &shm)) {
    std::fprintf(stderr, "x11-charge: no shared memory\n");
    return 1;
  }
  XSync(d, False);
  shmctl(shm.shmid, IPC_RMID, nullptr);
  std::memset(shm.shmaddr, 0x5A, static_cast<std::size_t>(image->bytes_per_line) * sh);
  const Pixmap pixmap = XShmCreatePixmap(d, win, shm.shmaddr, &shm, static_cast<unsigned>(sw),
                                         static_cast<unsigned>(sh), static_cast<unsigned>(depth));
  XGCValues values{};
  values.graphics_exposures = False;
  GC gc = XCreateGC(d, win, GCGraphicsExposures, &values);
  // Rows of rectangles one width apart, the rows one height apart.
  std::vector<XRectangle> rects;
  for (int i = 0, x = 0, y = 0; i < count && y + h <= sh; ++i) {
    rects.push_back(XRectangle{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(w),
                               static_cast<unsigned short>(h)});
    x += 2 * w;
    if (x + w > sw) {
      x = 0;
      y += 2 * h;
    }
  }
  if (static_cast<int>(rects.size()) < count) {
    std::fprintf(stderr, "x11-charge: %d rectangles of %d x %d do not fit the screen\n", count, w, h);
    return 1;
  }
  XSync(d, False);
  for (int f = 0; f < frames; ++f) {
    if (puts) {
      for (const XRectangle& r : rects) XShmPutImage(d, win, gc, image, r.x, r.y, r.x, r.y, r.width, r.height, False);
    } else {
      XSetClipRectangles(d, gc, 0, 0, rects.data(), static_cast<int>(rects.size()), YXBanded);
      XCopyArea(d, pixmap, win, gc, 0, 0, static_cast<unsigned>(sw), static_cast<unsigned>(sh), 0, 0);
    }
    XSync(d, False);
  }
  std::printf("ok\n");
  XFreePixmap(d, pixmap);
  XShmDetach(d, &shm);
  XCloseDisplay(d);
  return 0;
}
