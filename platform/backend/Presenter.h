// What a host hands a scene to: the GL presenter, the CPU fallbacks, and the presenters of
// hosts of our own (an X11 shared-memory pixmap, Wayland shm buffers) all take this shape.
#pragma once

#include "platform/backend/Backend.h"

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Shows the scene now (the caller decided that something changed) and takes the
  // layers' dirty rows.
  virtual void Present(Scene& scene) = 0;
  // The host window was uncovered or resized: the next Present redraws everything.
  virtual void Invalidate() = 0;
  // True when the presenter's buffer swap waits for the display refresh.
  virtual bool SyncsToRefresh() const = 0;
};
