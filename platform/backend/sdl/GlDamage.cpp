/*
 * Works out which screen rectangles a frame has to redraw. Take compares where the layers lie with
 * the previous frame; if nothing moved, it turns each showing layer's dirty runs into clipped
 * screen rectangles, skipping those that CoveredAbove finds hidden.
 */
#include "platform/backend/sdl/GlDamage.h"

#include <algorithm>

namespace {

RECT OnScreen(const SceneLayer& l, int dw, int dh) {
  return RECT{std::max(l.x, 0), std::max(l.y, 0), std::min(l.x + l.surface->Width, dw),
              std::min(l.y + l.surface->Height, dh)};
}

}  // namespace

bool CoveredAbove(const Scene& scene, std::size_t i, int dw, int dh) {
  const RECT mine = OnScreen(scene.layers[i], dw, dh);
  // Nothing of the layer is on the drawable: x = 700 on a width of 640 gives left 700, right 640.
  // The surface must not be null here; callers test it first.
  if (mine.left >= mine.right || mine.top >= mine.bottom) return true;
  for (std::size_t j = i + 1; j < scene.layers.size(); ++j) {
    if (!scene.layers[j].surface) continue;
    const RECT r = OnScreen(scene.layers[j], dw, dh);
    if (r.left <= mine.left && r.top <= mine.top && r.right >= mine.right && r.bottom >= mine.bottom) return true;
  }
  return false;
}

bool ScreenDamage::Take(const Scene& scene, int dw, int dh, std::vector<RECT>& rects) {
  rects.clear();
  places_.clear();
  for (const SceneLayer& l : scene.layers)
    if (l.surface && l.surface->Width > 0 && l.surface->Height > 0)
      places_.push_back(Place{l.id, l.x, l.y, l.surface->Width, l.surface->Height});
  const bool same = places_ == last_ && dw == lastW_ && dh == lastH_;
  // Swapped before the early return, so the next frame compares with this one even when everything
  // is redrawn.
  std::swap(places_, last_);
  lastW_ = dw;
  lastH_ = dh;
  if (!same) return false;
  for (std::size_t i = 0; i < scene.layers.size(); ++i) {
    const SceneLayer& l = scene.layers[i];
    if (!l.surface || l.surface->Width <= 0 || l.surface->Height <= 0 || CoveredAbove(scene, i, dw, dh)) continue;
    runs_.clear();
    AppendDirtyRuns(*l.surface, runs_);
    for (const UploadRun& run : runs_) {
      const RECT r{std::max(l.x + run.x, 0), std::max(l.y + run.y, 0), std::min(l.x + run.x + run.w, dw),
                   std::min(l.y + run.y + run.h, dh)};
      if (r.left < r.right && r.top < r.bottom) rects.push_back(r);
    }
  }
  // The box may take in unchanged pixels, which are simply drawn again.
  if (rects.size() > MaxRects) {
    RECT box = rects.front();
    for (const RECT& r : rects)
      box = RECT{std::min(box.left, r.left), std::min(box.top, r.top), std::max(box.right, r.right),
                 std::max(box.bottom, r.bottom)};
    rects.assign(1, box);
  }
  return true;
}
