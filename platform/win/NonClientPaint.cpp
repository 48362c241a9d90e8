// Drawing window frames and title bars straight into the top-level surface: a black
// outline, a raised grey 3-D frame, and the caption bar (dark blue while the window is
// active, dark grey otherwise) with the window's text.
#include <algorithm>

#include "platform/win/CaptionText.h"
#include "platform/win/NonClient.h"
#include "platform/win/WindowState.h"

namespace {

void Fill(Surface& s, RECT r, RECT clip, std::uint8_t colour) {
  r = Intersect(Intersect(r, clip), RECT{0, 0, s.Width, s.Height});
  if (IsEmpty(r)) return;
  for (int y = r.top; y < r.bottom; ++y) std::fill(s.Row(y) + r.left, s.Row(y) + r.right, colour);
  s.MarkDirty(r.top, r.bottom - 1);
}

// A one-pixel rectangle outline: `lt` on the left and top edges, `rb` on the right and bottom.
void Outline(Surface& s, RECT r, RECT clip, std::uint8_t lt, std::uint8_t rb) {
  Fill(s, RECT{r.left, r.top, r.right, r.top + 1}, clip, lt);
  Fill(s, RECT{r.left, r.top, r.left + 1, r.bottom}, clip, lt);
  Fill(s, RECT{r.left, r.bottom - 1, r.right, r.bottom}, clip, rb);
  Fill(s, RECT{r.right - 1, r.top, r.right, r.bottom}, clip, rb);
}

RECT Shrink(RECT r, int n) { return RECT{r.left + n, r.top + n, r.right - n, r.bottom - n}; }

}  // namespace

void DrawNonClient(Window* w) {
  if (!w || w->self == Ws().desktop) return;
  Window* t = TopLevelOf(w);
  if (!t || !t->surface) return;
  Surface& s = *t->surface;
  RECT r = WindowRectInSurface(w);
  RECT clip{0, 0, s.Width, s.Height};
  if (w->style & WS_CHILD) {
    for (Window* p = Find(w->parent); p && p != Find(Ws().desktop);
         p = (p->style & WS_CHILD) ? Find(p->parent) : nullptr)
      clip = Intersect(clip, ClientRectInSurface(p));
  }
  FrameSizes f = FrameFor(w->style);
  if (f.left == 0) return;
  const NonClientMetrics& m = Metrics();
  Outline(s, r, clip, ColourBlack, ColourBlack);
  if (f.left >= m.FrameWidth) {
    RECT inner = Shrink(r, 1);
    Outline(s, inner, clip, ColourWhite, ColourShadow);
    for (int i = 2; i < m.FrameWidth; ++i) Outline(s, Shrink(r, i), clip, ColourFace, ColourFace);
  }
  RECT cap = CaptionRectFor(r, w->style);
  if (!IsEmpty(cap)) {
    bool active = Ws().active == w->self;
    Fill(s, cap, clip, active ? ColourCaption : ColourInactiveCaption);
    // A face-coloured line parts the caption from the client area.
    Fill(s, RECT{cap.left, cap.bottom - 1, cap.right, cap.bottom}, clip, ColourFace);
    DrawCaptionText(s, Intersect(cap, clip), w->text, ColourWhite);
  }
}
