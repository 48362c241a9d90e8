/*
 * Reads and moves the thumb of a scroll bar control and turns the parent's scroll messages into
 * position changes. ScrollFromParent works out a target from the scroll code and leaves the moving
 * to SetPosition, so an override of that method governs clicks, drags and transfers alike. Without
 * a window the range reads 0 to 0 and nothing moves.
 */
#include "objects/TScrollBar.h"

#include <algorithm>

#include "objects/TransferElements.h"
#include "platform/controls/ControlMessages.h"

TScrollBar::TScrollBar(TWindowsObject* parent, int resourceId) : TControl(parent, resourceId) {}

void TScrollBar::GetRange(int& low, int& high) const {
  low = high = 0;
  if (HWindow) GetScrollRange(HWindow, SB_CTL, &low, &high);
}

int TScrollBar::GetPosition() const { return HWindow ? GetScrollPos(HWindow, SB_CTL) : 0; }

void TScrollBar::SetRange(int low, int high) {
  if (HWindow) SetScrollRange(HWindow, SB_CTL, low, high, true);
}

void TScrollBar::SetPosition(int position) {
  int low, high;
  GetRange(low, high);
  // std::clamp needs low <= high, so a range that reads the other way round is turned first.
  if (low > high) std::swap(low, high);
  position = std::clamp(position, low, high);
  if (position != GetPosition() && HWindow) SetScrollPos(HWindow, SB_CTL, position, true);
}

bool TScrollBar::ScrollFromParent(WPARAM code, std::int16_t thumb) {
  int low, high;
  switch (code) {
    // From position 25 with the default magnitudes, a line up asks for 24 and a page up for 15.
    case SB_LINEUP: DeltaPos(-LineMagnitude); break;
    case SB_LINEDOWN: DeltaPos(LineMagnitude); break;
    case SB_PAGEUP: DeltaPos(-PageMagnitude); break;
    case SB_PAGEDOWN: DeltaPos(PageMagnitude); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: SetPosition(thumb); break;
    case SB_TOP:
      GetRange(low, high);
      SetPosition(low);
      break;
    case SB_BOTTOM:
      GetRange(low, high);
      SetPosition(high);
      break;
    default: break;  // SB_ENDSCROLL
  }
  return true;
}

std::size_t TScrollBar::Transfer(void* data, int direction) {
  if (direction == TF_GETDATA) {
    TScrollBarData e;
    int low, high;
    GetRange(low, high);
    e.LowValue = static_cast<std::int16_t>(low);
    e.HighValue = static_cast<std::int16_t>(high);
    e.Position = static_cast<std::int16_t>(GetPosition());
    StoreElement(data, e);
  } else if (direction == TF_SETDATA) {
    auto e = LoadElement<TScrollBarData>(data);
    // The range comes first: 50 sent to a bar still at 0 to 10 would be clamped to 10.
    SetRange(e.LowValue, e.HighValue);
    SetPosition(e.Position);
  }
  return sizeof(TScrollBarData);
}
