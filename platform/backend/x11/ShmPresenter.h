// The X11 presenter of our own, for a display without a GPU worth using: the colours are
// written into a shared-memory pixmap (MIT-SHM) that the X server reads directly, and
// each frame is one XCopyArea into the window, clipped to the pixels the frame wrote
// (XSetClipRectangles, one list per frame), so the server copies what changed and pays
// one request's overhead, not one per rectangle. Where the server has no shared pixmaps,
// a shared image (XShmPutImage) is clipped the same way.
//
// The clip list is made of blocks of groups of eight pixels (GroupRects.h); the block
// size follows what the X server charges per clip rectangle against per pixel
// (tools/x11-charge measures both; docs/performance.md has the figures). Where the
// written 64 x 8 tiles (fewer, larger rectangles) would cost the server less by those
// charges, they are the clip list instead.
//
// Xlib stays out of this header: the display is Xlib's Display, the window an X window id.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/ColourScreen.h"
#include "platform/backend/GroupRects.h"
#include "platform/backend/Presenter.h"

struct _XDisplay;

class ShmPresenter : public Presenter {
 public:
  // The block the clip list is made of (see docs/performance.md, "The X server's charge").
  static constexpr GroupBlock Block{1, 8, 1};
  // The X server's measured charge for a clip list (Xvfb, tools/x11-charge): a clip
  // rectangle, and each cache line (16 pixels, 64 bytes) of its rows that it copies:
  // scattered small copies miss the cache, so lines, not pixels, are what they cost.
  static constexpr double NsPerRectangle = 40, NsPerLine = 20;
  static double ServerCharge(const std::vector<RECT>& rects);

  // Null, with the reason in `why`, when the display has no MIT-SHM (a remote display),
  // the window's visual is not 32-bit true colour, or no shared memory can be had.
  // `sharedPixmap` false: a shared image even where the server has shared pixmaps.
  // width, height: the buffer's first size (0: the window's).
  static std::unique_ptr<ShmPresenter> Create(_XDisplay* display, unsigned long window, std::string& why,
                                              bool sharedPixmap = true, int width = 0, int height = 0);
  // Where in the window the scene goes (one monitor's part of a saver's window that spans
  // several): its corner. Nothing outside the scene's rectangle there is drawn, and the
  // buffer is the scene's size, not the window's.
  void PlaceAt(int x, int y) {
    left_ = x;
    top_ = y;
  }
  ~ShmPresenter() override;
  ShmPresenter(const ShmPresenter&) = delete;
  ShmPresenter& operator=(const ShmPresenter&) = delete;

  // Prepare writes the colours into the shared memory and makes the clip list; Present
  // sends the copy (and prepares first when nothing was prepared).
  void Prepare(Scene& scene) override;
  void Present(Scene& scene) override;
  void Invalidate() override { screen_.Invalidate(); }
  bool SyncsToRefresh() const override { return false; }
  PresentCounts LastCounts() const override { return counts_; }

  // "pixmap" or "image": what the server reads the pixels from.
  const char* Kind() const;

 private:
  struct XState;
  explicit ShmPresenter(std::unique_ptr<XState> x);
  // (Re)makes the shared buffer for a screen of width x height; false when it cannot.
  bool Allocate(int width, int height);
  void Release();

  std::unique_ptr<XState> x_;
  ColourScreen screen_;
  std::vector<RECT> rects_;
  PresentCounts counts_;
  bool prepared_ = false;   // the clip list and the colours wait for Present
  bool sendBanded_ = false;  // the clip list is rects_ (banded), not the tiles
  RECT box_{};               // the clip list's bounds
  int left_ = 0, top_ = 0;   // the scene's corner in the window
};
