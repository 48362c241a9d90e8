// Scroll-bar control: layout, painting, mouse tracking with repeat, keys, the wheel.
#include "platform/controls/ScrollBar.h"

#include <algorithm>
#include <cstdlib>

#include "platform/controls/ControlCommon.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/ControlStore.h"
#include "platform/controls/Painter.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Input.h"
#include "platform/Keys.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Paint.h"
#include "platform/win/Timer.h"
#include "platform/win/Wheel.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace {

// Turns mouse, keys and wheel on a scroll bar into WM_HSCROLL or WM_VSCROLL messages to its
// parent. User input does not change the stored position: the parent answers with SetScrollPos,
// and until it does the bar stays where it was, except that a dragged thumb is shown at its own
// tracking position. Press records the part that went down, Drag and Repeat act on that part, and
// Release clears it and reports the end. Painting, hit testing and dragging all take their
// rectangles from Layout, so what is drawn and what can be clicked agree.
enum class Part { None, FirstArrow, SecondArrow, PageFirst, PageSecond, Thumb };

// `trackPos` is kept apart from `pos` so that a drag can run ahead of what the parent has
// accepted. It counts only while the thumb is the pressed part.
struct BarState {
  int minPos = 0, maxPos = 100, pos = 0;
  Part pressed = Part::None;  // what the left button went down on
  bool inside = false;        // the pointer is still on the pressed part
  int dragOffset = 0;         // pointer minus thumb start along the bar, while dragging
  int trackPos = 0;           // the dragged thumb's position
  POINT lastPoint;
  bool focused = false;
  int wheelRest = 0;  // part of a wheel notch still to come (WheelNotches)
};

constexpr UINT RepeatTimer = 1;
// Press arms the timer with the long delay, and each tick sets it again with the short one, so a
// brief click gives a single step.
constexpr UINT FirstDelayMs = 400, RepeatMs = 60;

ControlStore<BarState>& Store() {
  static ControlStore<BarState> store;
  return store;
}

bool IsVertical(HWND h) { return (GetWindowStyle(h) & SBS_VERT) != 0; }

// The range may run backwards, with the minimum above the maximum; the bounds are sorted first
// because std::clamp needs them in order.
int Clamp(const BarState& s, int p) {
  int lo = std::min(s.minPos, s.maxPos), hi = std::max(s.minPos, s.maxPos);
  return std::clamp(p, lo, hi);
}

// The layout for a thumb at position `pos`.
ScrollBarParts Layout(HWND h, const BarState& s, int pos) {
  ScrollBarParts p;
  p.vertical = IsVertical(h);
  RECT c;
  GetClientRect(h, &c);
  int length = p.vertical ? c.Height() : c.Width(), across = p.vertical ? c.Width() : c.Height();
  // Arrows are square until the bar gets too short for two of them, then they share its length and
  // the shaft shrinks to nothing.
  int arrow = std::min(across, length / 2);
  int shaftLen = length - 2 * arrow;
  // The thumb has a fixed size that does not reflect how much is in view. A bar 16 wide and 100
  // long has 16-pixel arrows, a 68-pixel shaft and a 16-pixel thumb, which leaves 52 pixels of
  // travel.
  int thumb = std::min(std::max(across * 3 / 4, arrow), shaftLen);
  int span = s.maxPos - s.minPos;
  // The product is taken in 64 bits so that a wide range cannot overflow it. With 52 pixels of
  // travel and a range of 0 to 100, position 50 gives offset 26. In a reversed range both
  // differences are negative and the offset still comes out positive.
  int offset = span == 0 || shaftLen <= thumb
                   ? 0
                   : static_cast<int>(static_cast<long long>(pos - s.minPos) * (shaftLen - thumb) / span);
  auto along = [&](int a, int b) {
    return p.vertical ? RECT{c.left, c.top + a, c.right, c.top + b} : RECT{c.left + a, c.top, c.left + b, c.bottom};
  };
  p.firstArrow = along(0, arrow);
  p.secondArrow = along(length - arrow, length);
  p.shaft = along(arrow, length - arrow);
  // An empty rectangle stands for "no thumb"; hit testing and painting check for its zero width.
  p.thumb = shaftLen > 0 && span != 0 ? along(arrow + offset, arrow + offset + thumb) : RECT{};
  return p;
}

ScrollBarParts Current(HWND h, const BarState& s) {
  return Layout(h, s, s.pressed == Part::Thumb ? s.trackPos : s.pos);
}

Part HitPart(HWND h, const BarState& s, int x, int y) {
  ScrollBarParts p = Current(h, s);
  if (p.firstArrow.Contains(x, y)) return Part::FirstArrow;
  if (p.secondArrow.Contains(x, y)) return Part::SecondArrow;
  if (p.thumb.Contains(x, y)) return Part::Thumb;
  // Without a thumb there is nothing to page towards, so the shaft does not react.
  if (!p.shaft.Contains(x, y) || p.thumb.Width() == 0) return Part::None;
  return (p.vertical ? y < p.thumb.top : x < p.thumb.left) ? Part::PageFirst : Part::PageSecond;
}

void Notify(HWND h, WPARAM code, int pos) {
  HWND parent = GetParent(h);
  if (!parent) return;
  // The position travels in the low 16 bits, so -1 is sent as 0xFFFF and the receiver has to
  // sign-extend it. The bar's handle goes in the high word.
  SendMessage(parent, IsVertical(h) ? WM_VSCROLL : WM_HSCROLL, code,
              MAKELPARAM(static_cast<std::uint16_t>(pos), h.value));
}

WPARAM CodeFor(Part part) {
  switch (part) {
    case Part::FirstArrow: return SB_LINEUP;
    case Part::SecondArrow: return SB_LINEDOWN;
    case Part::PageFirst: return SB_PAGEUP;
    case Part::PageSecond: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

// The position the thumb takes with its leading edge at `lead` pixels into the shaft.
int PositionAt(HWND h, const BarState& s, int lead) {
  // Laid out at the minimum only to get the sizes of shaft and thumb, which do not depend on the
  // position.
  ScrollBarParts p = Layout(h, s, s.minPos);
  int shaftLen = p.vertical ? p.shaft.Height() : p.shaft.Width();
  int thumb = p.vertical ? p.thumb.Height() : p.thumb.Width();
  int room = shaftLen - thumb;
  if (room <= 0) return s.pos;
  lead = std::clamp(lead, 0, room);
  long long span = s.maxPos - s.minPos;
  // Rounds to the nearest position, with half the travel added in the direction of the range's
  // sign. For 52 pixels and a range of 0 to 100, lead 27 gives (2700 + 26) / 52 = 52, and Layout
  // puts position 52 back at pixel 27.
  return Clamp(s, s.minPos + static_cast<int>((lead * span + (span >= 0 ? room / 2 : -room / 2)) / room));
}

void Paint(HWND h, const BarState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  ScrollBarParts p = Current(h, s);
  // A range with a single value draws like a disabled bar: grey arrows and no thumb.
  bool enabled = DrawnEnabled(h) && s.minPos != s.maxPos;
  // Shaft: grey; the paged part shows dark while it is held down.
  FillSolid(dc, p.shaft, FaceColour);
  if (s.inside && p.thumb.Width() > 0 && (s.pressed == Part::PageFirst || s.pressed == Part::PageSecond)) {
    RECT held = p.shaft;
    bool first = s.pressed == Part::PageFirst;
    if (p.vertical)
      (first ? held.bottom : held.top) = first ? p.thumb.top : p.thumb.bottom;
    else
      (first ? held.right : held.left) = first ? p.thumb.left : p.thumb.right;
    FillSolid(dc, held, ShadowColour);
  }
  DrawFrame(dc, p.shaft, FrameStyle::Outline);
  for (int k = 0; k < 2; ++k) {
    RECT r = k == 0 ? p.firstArrow : p.secondArrow;
    bool down = s.inside && s.pressed == (k == 0 ? Part::FirstArrow : Part::SecondArrow);
    FillSolid(dc, r, FaceColour);
    RECT in = DrawFrame(dc, r, FrameStyle::Outline);
    in = DrawFrame(dc, in, down ? FrameStyle::Sunken : FrameStyle::Raised);
    // The arrow shifts down and right by one line width, so it appears to sink with its button.
    if (down) in = RECT{in.left + Thickness(), in.top + Thickness(), in.right, in.bottom};
    ArrowDirection d = p.vertical ? (k == 0 ? ArrowDirection::Up : ArrowDirection::Down)
                                  : (k == 0 ? ArrowDirection::Left : ArrowDirection::Right);
    DrawArrow(dc, in, d, enabled);
  }
  if (p.thumb.Width() > 0 && enabled) {
    FillSolid(dc, p.thumb, FaceColour);
    RECT in = DrawFrame(dc, p.thumb, FrameStyle::Outline);
    in = DrawFrame(dc, in, FrameStyle::Raised);
    if (s.focused && in.Width() > 4 && in.Height() > 4) {
      RECT f{in.left + 1, in.top + 1, in.right - 1, in.bottom - 1};
      DrawFocusRect(dc, &f);
    }
  }
  EndPaint(h, &ps);
}

void Redraw(HWND h) { InvalidateRect(h, nullptr, false); }

void Press(HWND h, BarState& s, int x, int y) {
  Part part = HitPart(h, s, x, y);
  if (part == Part::None) return;
  // A bar without WS_TABSTOP, such as the one a list box creates, leaves the focus where it is.
  if (GetWindowStyle(h) & WS_TABSTOP) SetFocus(h);
  SetCapture(h);
  s.pressed = part;
  s.inside = true;
  s.lastPoint = POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  if (part == Part::Thumb) {
    // Must be set before Current is called, which already lays the thumb out from `trackPos`
    // because the thumb is now the pressed part.
    s.trackPos = s.pos;
    ScrollBarParts p = Current(h, s);
    // Remembers where on the thumb it was gripped, so it does not jump to put its edge under the
    // pointer.
    s.dragOffset = p.vertical ? y - p.thumb.top : x - p.thumb.left;
  } else {
    Notify(h, CodeFor(part), s.pos);
    SetTimer(h, RepeatTimer, FirstDelayMs);
  }
  Redraw(h);
}

void Drag(HWND h, BarState& s, int x, int y) {
  s.lastPoint = POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  if (s.pressed == Part::Thumb) {
    ScrollBarParts p = Layout(h, s, s.minPos);
    int lead = (p.vertical ? y - p.shaft.top : x - p.shaft.left) - s.dragOffset;
    // Where the thumb would not move a pixel, the position stays: with more positions
    // than pixels, the pixel does not tell which of them the thumb stood at.
    ScrollBarParts now = Layout(h, s, s.trackPos);
    // With 52 pixels for a range of 0 to 1000, position 510 stands at pixel 26, and pixel 26
    // converts back to 500; without this return, a click that does not move the thumb would change
    // the position.
    if (lead == (p.vertical ? now.thumb.top - now.shaft.top : now.thumb.left - now.shaft.left)) return;
    int pos = PositionAt(h, s, lead);
    if (pos != s.trackPos) {
      s.trackPos = pos;
      Redraw(h);
      Notify(h, SB_THUMBTRACK, pos);
    }
    return;
  }
  // For paging, anywhere on the shaft counts as inside, even the thumb or its far side, so the
  // held part stays dark; Repeat applies the stricter test before it sends another page.
  bool inside = s.pressed == HitPart(h, s, x, y) ||
                ((s.pressed == Part::PageFirst || s.pressed == Part::PageSecond) && Current(h, s).shaft.Contains(x, y));
  if (inside != s.inside) {
    s.inside = inside;
    Redraw(h);
  }
}

void Release(HWND h, BarState& s) {
  Part part = s.pressed;
  // Cleared before the calls below, so whatever they set off finds the bar no longer pressed and
  // laid out from `pos`.
  s.pressed = Part::None;
  s.inside = false;
  KillTimer(h, RepeatTimer);
  ReleaseCapture();
  if (part == Part::Thumb) Notify(h, SB_THUMBPOSITION, s.trackPos);
  // Reads `pos` again, so it carries whatever the parent set in answer to SB_THUMBPOSITION. A
  // parent that set nothing sees the thumb go back at the redraw.
  Notify(h, SB_ENDSCROLL, s.pos);
  Redraw(h);
}

void Repeat(HWND h, BarState& s) {
  // Armed again before the checks, so the timer keeps running while the pointer is off the part
  // and stepping resumes when it returns.
  SetTimer(h, RepeatTimer, RepeatMs);
  if (!s.inside || s.pressed == Part::Thumb || s.pressed == Part::None) return;
  // Paging stops once the thumb has reached the pointer.
  if (HitPart(h, s, s.lastPoint.x, s.lastPoint.y) != s.pressed) return;
  Notify(h, CodeFor(s.pressed), s.pos);
}

// Keys of both directions work whatever way the bar lies. Every key handled sends its step and
// then SB_ENDSCROLL; others return false and go on to the default handling.
bool Key(HWND h, BarState& s, WPARAM vk) {
  WPARAM code;
  switch (vk) {
    case VK_UP:
    case VK_LEFT: code = SB_LINEUP; break;
    case VK_DOWN:
    case VK_RIGHT: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return false;
  }
  Notify(h, code, s.pos);
  Notify(h, SB_ENDSCROLL, s.pos);
  return true;
}

// A line step a notch, as the arrow keys step, away from the user towards the start.
void Wheel(HWND h, BarState& s, WPARAM wParam) {
  int notches = WheelNotches(s.wheelRest, wParam);
  // Less than a whole notch sends nothing, not even SB_ENDSCROLL; the remainder waits in
  // `wheelRest`.
  if (notches == 0) return;
  for (int i = 0; i < std::abs(notches); ++i) Notify(h, notches > 0 ? SB_LINEUP : SB_LINEDOWN, s.pos);
  Notify(h, SB_ENDSCROLL, s.pos);
}

}  // namespace

bool GetScrollBarParts(HWND bar, ScrollBarParts* parts) {
  BarState* s = Store().Get(bar);
  if (!s || !parts || !IsClass(bar, ScrollBarClass)) return false;
  *parts = Current(bar, *s);
  return true;
}

void SetScrollRange(HWND h, int bar, int minPos, int maxPos, bool redraw) {
  BarState* s = bar == SB_CTL && IsClass(h, ScrollBarClass) ? Store().Get(h) : nullptr;
  if (!s) return;
  s->minPos = minPos;
  s->maxPos = maxPos;
  // The position is pulled into the new range at once, so callers changing both must set the range
  // first and the position second.
  s->pos = Clamp(*s, s->pos);
  if (redraw) Redraw(h);
}

void GetScrollRange(HWND h, int bar, int* minPos, int* maxPos) {
  BarState* s = bar == SB_CTL && IsClass(h, ScrollBarClass) ? Store().Get(h) : nullptr;
  if (minPos) *minPos = s ? s->minPos : 0;
  if (maxPos) *maxPos = s ? s->maxPos : 0;
}

// Returns the position before the change, or 0 for a window that is not a scroll bar. The position
// is stored clamped, so it may differ from the one asked for.
int SetScrollPos(HWND h, int bar, int pos, bool redraw) {
  BarState* s = bar == SB_CTL && IsClass(h, ScrollBarClass) ? Store().Get(h) : nullptr;
  if (!s) return 0;
  int old = s->pos;
  s->pos = Clamp(*s, pos);
  if (redraw && s->pos != old) Redraw(h);
  return old;
}

int GetScrollPos(HWND h, int bar) {
  BarState* s = bar == SB_CTL && IsClass(h, ScrollBarClass) ? Store().Get(h) : nullptr;
  return s ? s->pos : 0;
}

LRESULT ScrollBarProc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) Store().Make(h);
  BarState* s = Store().Get(h);
  if (!s) return ControlDefProc(h, message, wParam, lParam);
  switch (message) {
    case WM_DESTROY: Store().Remove(h); break;
    case WM_PAINT: Paint(h, *s); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The second press of a double click counts as an ordinary one, so fast clicking on an arrow
      // loses no steps. A press while a part is already held is ignored.
      if (s->pressed == Part::None) Press(h, *s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_MOUSEMOVE:
      if (s->pressed != Part::None) Drag(h, *s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (s->pressed != Part::None) {
        // Takes in the point of release first, as the pointer may have moved since the last move
        // message, so SB_THUMBPOSITION reports where the thumb was let go.
        Drag(h, *s, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        Release(h, *s);
      }
      return 0;
    case WM_TIMER:
      if (wParam == RepeatTimer) Repeat(h, *s);
      return 0;
    case WM_KEYDOWN:
      if (Key(h, *s, wParam)) return 0;
      break;
    case WM_MOUSEWHEEL:
      // Only a bar the user has taken up moves: one that the pointer merely crosses (a
      // list's own bar, a setting passed on the way) lets the window it lies in scroll.
      if (GetFocus() != h) break;
      // While a part is held the wheel is swallowed, so it cannot move the position in the middle
      // of a drag or repeat.
      if (s->pressed == Part::None) Wheel(h, *s, wParam);
      return 0;
    case WM_SETFOCUS:
      s->focused = true;
      Redraw(h);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      // Losing the focus ends a press only if the mouse capture is gone as well; while the bar
      // still has the capture, the button release will end it.
      if (s->pressed != Part::None && GetCapture() != h) Release(h, *s);
      Redraw(h);
      return 0;
    case SBM_SETPOS: return SetScrollPos(h, SB_CTL, static_cast<std::int16_t>(wParam), lParam != 0);
    case SBM_GETPOS: return s->pos;
    case SBM_SETRANGE:
      SetScrollRange(h, SB_CTL, static_cast<std::int16_t>(LOWORD(lParam)), static_cast<std::int16_t>(HIWORD(lParam)),
                     true);
      return 0;
    case SBM_GETRANGE: return MAKELPARAM(static_cast<std::uint16_t>(s->minPos), static_cast<std::uint16_t>(s->maxPos));
    default: break;
  }
  return ControlDefProc(h, message, wParam, lParam);
}
