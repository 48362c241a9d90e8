// What a host hands a scene to: the GL presenter, the CPU fallbacks, and the presenters of
// hosts of our own (an X11 shared-memory pixmap, Wayland shm buffers) all take this shape.
#pragma once

#include "platform/backend/Backend.h"

// What the last present wrote and sent, in pixels (for the present log); 0 where a
// presenter does not count.
struct PresentCounts {
  long long written = 0;  // pixels whose colours were written (whole groups of eight)
  long long sent = 0;     // pixels the display was asked to copy
};

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Shows the scene now (the caller decided that something changed) and takes the
  // layers' dirty rows.
  virtual void Present(Scene& scene) = 0;
  // Called by a host that waits for the frame's time before presenting, before it waits:
  // the work of the present that shows nothing yet (the colours written while the
  // drawing that marked them is still in the cache). The Present that follows, with the
  // same scene, then only shows it. Presenters without such work do all in Present.
  virtual void Prepare(Scene& scene) { (void)scene; }
  // The host window was uncovered or resized: the next Present redraws everything.
  virtual void Invalidate() = 0;
  // True when the presenter's buffer swap waits for the display refresh.
  virtual bool SyncsToRefresh() const = 0;
  virtual PresentCounts LastCounts() const { return {}; }
};
