// TScrollBar: the object of a scroll-bar control. Every way of moving the thumb goes
// through the virtual SetPosition, which keeps the thumb inside the range (a derived bar
// can add its own rule, see TLinkedScrollBar):
//
//   arrows     SetPosition(position -/+ LineMagnitude)
//   shaft      SetPosition(position -/+ PageMagnitude)
//   thumb      SetPosition(the dragged position)   (track and release)
//   Home, End  SetPosition(low), SetPosition(high)
//
// Transfer element: TScrollBarData, 6 bytes (low, high, position); setting it sets the
// range and then the position through SetPosition.
#pragma once

#include <cstdint>

#include "objects/TControl.h"

class TScrollBar : public TControl {
 public:
  TScrollBar(TWindowsObject* parent, int resourceId);

  int LineMagnitude = 1;
  int PageMagnitude = 10;

  void GetRange(int& low, int& high) const;
  int GetPosition() const;
  void SetRange(int low, int high);
  // Clamps into the range and moves the thumb when the position changes.
  virtual void SetPosition(int position);
  void DeltaPos(int delta) { SetPosition(GetPosition() + delta); }

  std::size_t Transfer(void* data, int direction) override;
  bool ScrollFromParent(WPARAM code, std::int16_t thumb) override;
};
